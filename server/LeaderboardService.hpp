#pragma once
// The service's answers, apart from HTTP: one GET adds a score through a board's private code,
// another reads a board's best entries through its public code.
//
//   /lb/PRIVATE/add/USER/SCORE   -> "OK"; the player's best score on the board is kept
//   /lb/PUBLIC/pipe/COUNT        -> "user|score\n" per entry, best first, at most COUNT (capped)
//
// USER is URL-escaped. A private code travels only over HTTPS or from this machine (loopback):
// elsewhere an add is refused before its code is even looked at. Every request is bounded in size,
// counted against its client's rate, and logged by board id only: neither codes, nor player ids,
// nor the request's address appear in the log line.
#include <string>
#include <string_view>

#include "server/Boards.hpp"
#include "server/RateLimiter.hpp"
#include "server/ScoreStore.hpp"

namespace server {

struct ServiceLimits {
    size_t maxTargetBytes = 512; ///< the request's path and query
    size_t maxPlayerBytes = 128; ///< a player id, unescaped
    int maxCount = 1000;         ///< entries one read returns at most (a larger count is capped)
    RateLimiter::Settings rate;
};

struct ServiceRequest {
    std::string_view method;        ///< "GET"
    std::string_view target;        ///< the raw path (and query) as sent, still escaped
    std::string_view remoteAddress; ///< the client's IP address, as text
    bool secure = false;            ///< came over HTTPS
};

struct ServiceReply {
    int status = 200;
    std::string body;
    std::string log; ///< one line for the server's log, free of secrets
};

class LeaderboardService {
public:
    LeaderboardService(const Boards& boards, ScoreStore& store, ServiceLimits limits = {});

    ServiceReply Handle(const ServiceRequest& request,
                        RateLimiter::Clock::time_point now = RateLimiter::Clock::now());

    /// 127.0.0.0/8, ::1 and IPv4-mapped 127.x addresses.
    static bool IsLoopback(std::string_view address);

private:
    ServiceReply AddScore(std::string_view code, std::string_view user, std::string_view score,
                          const ServiceRequest& request);
    ServiceReply ReadBoard(std::string_view code, std::string_view count);

    const Boards& boards_;
    ScoreStore& store_;
    ServiceLimits limits_;
    RateLimiter limiter_;
};

} // namespace server
