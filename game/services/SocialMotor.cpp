/*
 * Joins the signed-in cloud player, the configured boards and the Highscores client. Uploads look
 * up the board and the player at the moment of sending; downloads are turned into display rows,
 * which FillListEnd then completes. Nothing is stored here: Install puts the senders into the
 * level controller's upload hooks, and the level code calls them from there.
 */
#include "game/services/SocialMotor.hpp"

#include "engine/app/Application.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameLinks.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/level/GameMaster.hpp"
#include "game/services/Highscores.hpp"
#include "platform/cloud/CloudServices.hpp"

namespace game {

namespace {
constexpr const char* kTotalBoard = "TopPlayers";

// Null when there is no configuration; callers treat null as "no such board" and skip the network.
const Leaderboard* Board(const std::string& id) {
    const Configuration* c = DataManager::GetConguration();
    return c ? c->GetLeaderboard(id) : nullptr;
}

// `fromBoard` counts the real rows at the front. With a count of 5 and 2 real rows, rows 3 to 5
// become placeholders and only the first 2 get names, so the "-" of a placeholder is not
// overwritten. A list already longer than `count` is not cut.
void FillListEnd(SocialMotor::ScoreList& list, int count, size_t fromBoard) {
    if (count > 0 && list.size() < static_cast<size_t>(count))
        list.resize(static_cast<size_t>(count), {"", "-", 0, 0});
    // The cloud layer answers its name look-ups at once, in the order asked.
    platform::CloudServices* cloud = DataManager::Cloud();
    const size_t n = std::min(fromBoard, list.size());
    for (size_t k = 0; k < n; ++k)
        list[k].nickname = cloud ? cloud->GetPlayerName(list[k].userId) : std::string();
}
} // namespace

std::string SocialMotor::GetLBLevelId(const Level& level) {
    return std::to_string(level.world) + "-" + std::to_string(level.level);
}

void SocialMotor::RateUs() {
    engine::Application::OpenURL(std::string(GameLinks::rateUrl));
}

bool SocialMotor::IsSignedIn() {
    platform::CloudServices* cloud = DataManager::Cloud();
    return cloud && cloud->IsSignedIn();
}

std::string SocialMotor::userName() {
    platform::CloudServices* cloud = DataManager::Cloud();
    return cloud ? cloud->PlayerName() : std::string();
}

std::string SocialMotor::userId() {
    platform::CloudServices* cloud = DataManager::Cloud();
    return cloud ? cloud->PlayerId() : std::string();
}

void SocialMotor::SubmitScore(const Level& level, std::function<void()> onComplete) {
    const Leaderboard* board = IsSignedIn() ? Board(GetLBLevelId(level)) : nullptr;
    if (!board) {
        if (onComplete) onComplete();
        return;
    }
    Highscores::SubmitScore(*board, userId(), level.score(), std::move(onComplete));
}

void SocialMotor::SubmitTotalScore() {
    if (!IsSignedIn()) return;
    const PlayerData* profile = DataManager::PlayerData();
    // Without a profile a total of 0 is sent. The two reports below are independent: a missing
    // "TopPlayers" board does not stop the cloud one.
    const std::int64_t total = profile ? profile->totalScore() : 0;
    if (const Leaderboard* board = Board(kTotalBoard)) Highscores::SubmitScore(*board, userId(), total, {});
    if (platform::CloudServices* cloud = DataManager::Cloud()) cloud->ReportTotalScore(total);
}

void SocialMotor::LoadScores(const std::string& leaderboardID, std::shared_ptr<ScoreList> list, int count,
                             std::function<void()> onComplete) {
    if (!list) list = std::make_shared<ScoreList>();
    list->clear();
    const Leaderboard* board = Board(leaderboardID);
    if (!board) {
        FillListEnd(*list, count, 0);
        if (onComplete) onComplete();
        return;
    }
    // The callback holds its own reference to the list, which therefore lives until the reply even
    // if the caller lets go of it.
    Highscores::LoadScores(
        *board, count,
        [list, count, onComplete = std::move(onComplete)](const std::vector<HighScore>* scores) {
            if (scores)
                for (const HighScore& s : *scores)
                    list->push_back({s.userID, "", s.value, s.rank});
            // A failed download counts 0 real rows and shows placeholders only, so the caller
            // cannot tell it from an empty board.
            FillListEnd(*list, count, scores ? scores->size() : 0);
            if (onComplete) onComplete();
        });
}

void SocialMotor::Install() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    // The hooks belong to the world that is current now, so it must exist before this call.
    GameMaster::ScoreUploads& uploads = GameMaster::Uploads(*world);
    uploads.scoreUploader = [](const Level& level, std::function<void()> done) {
        SubmitScore(level, std::move(done));
    };
    uploads.totalScoreUploader = [] { SubmitTotalScore(); };
}

} // namespace game
