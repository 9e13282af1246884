#pragma once
// Requests per client: a bucket of `burst` tokens per client address, refilled at `perSecond`; a
// request takes a token or is refused. Clients idle long enough to have a full bucket again are
// forgotten, so the table stays small under many addresses. Safe from any thread.
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    struct Settings {
        double perSecond = 20.0; ///< tokens per second; <= 0: no limit
        double burst = 40.0;     ///< tokens a client may spend at once
    };

    explicit RateLimiter(Settings settings) : settings_(settings) {}

    /// Whether `client` may make a request at `now` (taking a token if so).
    bool Allow(std::string_view client, Clock::time_point now = Clock::now());
    /// Clients with a bucket (tests).
    size_t Clients() const;

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    void Forget(Clock::time_point now);

    Settings settings_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};

} // namespace server
