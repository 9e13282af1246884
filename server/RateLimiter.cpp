#include "server/RateLimiter.hpp"

#include <algorithm>

namespace server {

namespace {
// The table is swept for idle clients when it grows past this many and at most once a second.
constexpr size_t kSweepAbove = 4096;
} // namespace

bool RateLimiter::Allow(std::string_view client, Clock::time_point now) {
    if (settings_.perSecond <= 0) return true;
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kSweepAbove && now - lastSweep_ > std::chrono::seconds(1)) Forget(now);
    auto [it, added] = buckets_.try_emplace(std::string(client), Bucket{settings_.burst, now});
    Bucket& b = it->second;
    if (!added) {
        const double elapsed = std::chrono::duration<double>(now - b.last).count();
        b.tokens = std::min(settings_.burst, b.tokens + std::max(0.0, elapsed) * settings_.perSecond);
        b.last = std::max(b.last, now);
    }
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

void RateLimiter::Forget(Clock::time_point now) {
    lastSweep_ = now;
    const double refill = settings_.burst / settings_.perSecond; // seconds to a full bucket
    std::erase_if(buckets_, [&](const auto& entry) {
        return std::chrono::duration<double>(now - entry.second.last).count() >= refill;
    });
}

size_t RateLimiter::Clients() const {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

} // namespace server
