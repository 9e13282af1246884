/*
 * Turns one request into one reply. Handle applies the checks that need no board, cuts the path
 * into segments and passes them, still escaped, to AddScore or ReadBoard. Those find the board id
 * by its code, validate the remaining segments and only then call the store, so a malformed
 * request never reaches it. The boards and the store are held by reference and must outlive the
 * service.
 */
#include "server/LeaderboardService.hpp"

#include <algorithm>
#include <vector>

#include "wire/BoardWire.hpp"

namespace server {

namespace {

using wire::ParseDecimal;
using wire::Split;
using wire::Unhex;

// A number in a request is at most 20 characters (the longest 64-bit value); a longer one is refused
// before it is read.
constexpr size_t kMaxNumberChars = 20;

// Percent-decoding; false on a broken escape.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out.push_back(s[i]);
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it, while
        // "%41" passes and gives 4 * 16 + 1 = 65, the letter A. On failure the output holds the
        // part decoded so far, so callers must not use it.
        if (i + 2 >= s.size() || Unhex(s[i + 1]) < 0 || Unhex(s[i + 2]) < 0) return false;
        out.push_back(static_cast<char>(Unhex(s[i + 1]) * 16 + Unhex(s[i + 2])));
        i += 2;
    }
    return true;
}

ServiceReply Refuse(int status, std::string body, std::string log) {
    return {status, std::move(body) + "\n", std::move(log)};
}

} // namespace

LeaderboardService::LeaderboardService(const Boards& boards, ScoreStore& store, ServiceLimits limits)
    : boards_(boards), store_(store), limits_(limits), limiter_(limits.rate) {}

bool LeaderboardService::IsLoopback(std::string_view a) {
    if (a == "::1") return true;
    if (a.starts_with("::ffff:")) a.remove_prefix(7);
    return a.starts_with("127.");
}

ServiceReply LeaderboardService::Handle(const ServiceRequest& request, RateLimiter::Clock::time_point now) {
    // Comes first so that requests refused further down also cost their client a token.
    if (!limiter_.Allow(request.remoteAddress, now))
        return Refuse(429, "too many requests", "refused: rate limit");
    if (request.method != "GET") return Refuse(405, "only GET", "refused: method");
    if (request.target.size() > limits_.maxTargetBytes)
        return Refuse(414, "request too long", "refused: request too long");
    std::string_view path = request.target.substr(0, request.target.find('?'));
    if (!path.starts_with("/lb/")) return Refuse(404, "not found", "refused: not a board path");
    path.remove_prefix(4);
    // The path is split before anything is unescaped, so a "%2F" in a player id stays within its
    // segment. "/lb/abc/add/bob/50" gives abc, add, bob and 50.
    const auto parts = Split(path, '/');
    if (parts.size() == 4 && parts[1] == "add") return AddScore(parts[0], parts[2], parts[3], request);
    if (parts.size() == 3 && parts[1] == "pipe") return ReadBoard(parts[0], parts[2]);
    return Refuse(404, "not found", "refused: unknown request");
}

ServiceReply LeaderboardService::AddScore(std::string_view code, std::string_view user,
                                          std::string_view scoreText, const ServiceRequest& request) {
    // A write code seen over plain HTTP from another machine may have been read on the way: refuse
    // it whether or not it names a board, so such requests learn nothing.
    if (!request.secure && !IsLoopback(request.remoteAddress))
        return Refuse(403, "a private code is taken only over HTTPS",
                      "refused: private code over plain HTTP");
    const std::string* board = boards_.ByPrivateCode(code);
    if (!board) return Refuse(404, "unknown board", "refused: unknown private code");
    std::string player;
    // The size limit applies to the decoded bytes: "%41" counts as one.
    if (!Unescape(user, player) || player.empty() || player.size() > limits_.maxPlayerBytes)
        return Refuse(400, "bad player id", "add " + *board + ": bad player id");
    // The reply format separates fields with '|' and entries with line feeds.
    if (std::any_of(player.begin(), player.end(),
                    [](char c) { return c == '|' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return Refuse(400, "bad player id", "add " + *board + ": bad player id");
    std::int64_t score = 0;
    if (!ParseDecimal(scoreText, score, kMaxNumberChars))
        return Refuse(400, "bad score", "add " + *board + ": bad score");
    // Success means the store handled the score, not that it became the player's best; a lower
    // score is also answered with OK.
    if (!store_.Add(*board, player, score))
        return Refuse(503, "not stored", "add " + *board + ": store failed");
    return {200, "OK\n", "add " + *board};
}

ServiceReply LeaderboardService::ReadBoard(std::string_view code, std::string_view countText) {
    const std::string* board = boards_.ByPublicCode(code);
    if (!board) return Refuse(404, "unknown board", "refused: unknown public code");
    long long count = 0;
    if (!ParseDecimal(countText, count, kMaxNumberChars) || count < 0)
        return Refuse(400, "bad count", "read " + *board + ": bad count");
    // The minimum is taken in 64 bits before narrowing, so a count of 5000000000 becomes maxCount
    // instead of overflowing an int.
    const int wanted = static_cast<int>(std::min<long long>(count, limits_.maxCount));
    const auto scores = store_.Top(*board, wanted);
    // Null means the read failed; a board without scores gives an empty list and a 200 with an
    // empty body.
    if (!scores) return Refuse(503, "not readable", "read " + *board + ": store failed");
    ServiceReply reply{200, {}, "read " + *board};
    for (const StoredScore& s : *scores) {
        reply.body += s.player;
        reply.body += '|';
        reply.body += std::to_string(s.score);
        reply.body += '\n';
    }
    return reply;
}

} // namespace server
