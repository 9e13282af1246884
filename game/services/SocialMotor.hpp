#pragma once
// The game's side of the leaderboards: which board a level uses, when scores are sent, and how a
// downloaded board is completed for display (placeholders, display names). The player is the one
// signed in to the cloud layer (DataManager::Cloud()); nothing is sent while nobody is.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct Level;

class SocialMotor {
public:
    /// One row of a board as shown. A placeholder has an empty userId, nickname "-", score and rank 0.
    struct ScoreData {
        std::string userId;
        std::string nickname;
        std::int64_t score = 0;
        int rank = 0;
    };
    using ScoreList = std::vector<ScoreData>;

    SocialMotor() = delete;

    /// "W-L" of the level record: the id of its board.
    static std::string GetLBLevelId(const Level& level);
    /// Sends the level's score to its board; `onComplete` runs when the upload ends, or at once when
    /// nobody is signed in or the configuration has no board for the level.
    static void SubmitScore(const Level& level, std::function<void()> onComplete);
    /// Sends the profile's total score to "TopPlayers" (if configured) and to the cloud layer's own
    /// board; nothing while nobody is signed in.
    static void SubmitTotalScore();
    /// Empties `list`, downloads `count` entries of the board (none configured: an empty board) and
    /// pads it with placeholders to `count`; the board's entries get their players' display names.
    /// `onComplete` runs once the list is complete, never inside this call when a download runs.
    /// The list is shared so that a caller that stops waiting can drop it safely.
    static void LoadScores(const std::string& leaderboardID, std::shared_ptr<ScoreList> list, int count,
                           std::function<void()> onComplete);

    /// Opens the game's page in the store (GameLinks::rateUrl, a setting of the build).
    static void RateUs();

    static bool IsSignedIn();
    /// The signed-in player's display name and id; empty while signed out.
    static std::string userName();
    static std::string userId();

    /// Hands the level controller these senders (GameMaster::scoreUploader, totalScoreUploader).
    static void Install();
};

} // namespace game
