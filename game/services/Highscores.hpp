#pragma once
// The online leaderboard client: one HTTP GET adds a score to a board (its private code), another
// reads a board's top entries (its public code) as plain text, one "user|score|..." line per entry,
// best first. It lives on a persistent object "Highscores", made on first use in the current world;
// completions run on the main thread in a later frame and are dropped with that object.
//
// Without a base address (the default build) the client answers from boards of its own kept in memory
// for the process: the same two requests, the same reply text, one frame later. Each board keeps
// every player's best score, ranked high to low.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

struct Leaderboard;

/// One entry of a downloaded board.
struct HighScore {
    std::string userID;
    std::int64_t value = 0;
    int rank = 0; ///< 1-based
};

class Highscores : public engine::Component {
public:
    /// A read of `count` entries; none when the request failed or its reply was not a board.
    using LoadCompletion = std::function<void(const std::vector<HighScore>* scores)>;

    /// Makes sure the client exists and gives the level controller its score senders
    /// (SocialMotor::Install); called by start-up, safe to call again. Never fails.
    static void Initialize();
    /// Whether Initialize has run in this process.
    static bool IsInitialized();
    /// The client, made in the current world on first use; null without a world.
    static Highscores* Instance();

    /// The service's base address, ending in "/lb/" (the build's SB_LEADERBOARD_URL, else empty);
    /// empty: the boards in memory.
    static void SetBaseUrl(std::string url);
    static const std::string& BaseUrl();
    /// How long one request may take (seconds), connecting (name look-up included) and in all; one
    /// that takes longer fails, as an error reply would. Reset puts back 4 and 8.
    static void SetTimeouts(double connectSeconds, double totalSeconds);
    /// The longest reply read (bytes); a longer one fails the request.
    static constexpr std::size_t kMaxReplyBytes = 256 * 1024;
    /// Whether an add (which carries a board's private code) may go to this base address: over
    /// HTTPS, or over plain HTTP only to this machine (127.x, localhost, [::1]).
    static bool MaySendPrivateCode(std::string_view baseUrl);

    /// Adds or raises `userID`'s score on the board; `onComplete` runs when the request has ended,
    /// whatever its result.
    static void SubmitScore(const Leaderboard& board, const std::string& userID, std::int64_t score,
                            std::function<void()> onComplete);
    /// Reads the board's best `count` entries; `onComplete` gets them, or none on failure.
    static void LoadScores(const Leaderboard& board, int count, LoadCompletion onComplete);

    // --- the wire format
    /// "PRIVATE/add/ESCAPED-USER/SCORE".
    static std::string AddPath(const Leaderboard& board, std::string_view userID, std::int64_t score);
    /// "PUBLIC/pipe/COUNT".
    static std::string ReadPath(const Leaderboard& board, int count);
    /// Percent-escapes everything but letters, digits and "-._~".
    static std::string Escape(std::string_view text);
    /// Lines "user|score|..." (empty lines skipped, CR LF read as LF) into entries ranked 1, 2...;
    /// reading stops after `count` entries. None when a line read has no second field or its score
    /// is not a decimal number.
    static std::optional<std::vector<HighScore>> ParseReply(std::string_view text, int count = 1 << 30);

    /// Requests sent so far (both kinds) in this process; for tests and the run report.
    static int RequestsSent();
    /// The in-memory boards' entries of the board with this public code, best first (tests).
    static std::vector<HighScore> LocalBoard(const std::string& publicCode);
    /// Forgets the in-memory boards and the request count, and puts the build's address back (tests).
    static void Reset();

    void Update() override;
    void OnDestroy() override;

private:
    void Send(const Leaderboard& board, std::string path, bool carriesPrivateCode,
              std::function<void(bool ok, const std::string& body)> reply);

    struct Pending {
        bool ok;
        std::string body;
        std::function<void(bool, const std::string&)> reply;
    };
    std::vector<Pending> pending_, delivering_;
};

} // namespace game
