#pragma once
// Cloud save and game services. This is the local, offline stand-in: a local player is signed in,
// each cloud string variable is a file named after its key in the folder given at construction,
// and platform achievements and the total-score board live in "services.json" there.
//
// Events are never raised inside the call that causes them: they are queued and delivered by
// Pump(), which the app calls once per frame on the main thread (before the components' Update),
// so a handler always runs one frame later, as the real services would report.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/AtomicFile.hpp"

namespace platform {

class CloudServices {
public:
    static constexpr std::string_view kLocalPlayerId = "local-player";

    /// `folder` is where the variables are kept (created on the first save). `playerName` is the
    /// local player's display name.
    explicit CloudServices(std::filesystem::path folder, std::string playerName = "Player");

    /// Starts the services: with `autoSignIn` the local player signs in; with `autoCloudLoad` a load
    /// follows. onInitializeComplete is raised once, at the next Pump.
    void Initialize(bool cloudSave, bool autoSignIn, bool autoCloudLoad);
    bool IsInitialized() const { return initialized; }

    /// Saves and loads are refused (reported as failed) while cloud save is off.
    void SetCloudSave(bool on) { cloudSave = on; }
    bool CloudSave() const { return cloudSave; }

    /// Reads every stored variable into memory; onCloudLoadComplete(success) follows at the next
    /// Pump. Fails while signed out or with cloud save off (the values in memory stay as they are).
    /// A stored value read whole that is not UTF-8 text is moved aside as KEY.bad-N and counts as
    /// absent. A folder or value that could not be read (any error but "no such file") is left as
    /// it is and nothing is saved over it in this run (over anything, when the folder could not be
    /// listed). Each of these fails the load and goes to engine::ReportStoreProblem.
    void LoadFromCloud();
    /// Writes every variable changed since the last save, each durably (temporary file, flush,
    /// rename, folder flush) before onCloudSaveComplete(success) is queued. Fails while signed out,
    /// with cloud save off, for a value whose saving is refused, or when a write fails (reported to
    /// engine::ReportStoreProblem with the file and the error).
    void SaveToCloud();
    /// Whether the last SaveToCloud stored every changed value (true before any).
    bool LastSaveOk() const { return lastSaveOk; }
    /// Why `key` is not saved in this run (its stored file could not be read or kept aside); empty
    /// when it is saved.
    std::string SaveRefusal(std::string_view key) const;
    /// The value of `key` as it is on disk now.
    engine::FileRead ReadStored(std::string_view key) const;

    /// The value in memory, or `fallback` when the variable was never set or loaded.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// Sets the value in memory; SaveToCloud stores it. Keys are letters, digits, '_' and '-'.
    void SetString(std::string_view key, std::string_view value);

    /// Keeps the stored value of `key` aside as KEY.bad-N in the folder (the stored file itself, never
    /// a copy of what was read; a copy of the value in memory only when nothing is stored), then
    /// forgets the value so that it reads as absent. Returns where it went (empty path: nothing to
    /// keep, or the move failed, with the error; then the stored file is never saved over in this run).
    engine::KeptAside KeepAsideValue(std::string_view key);

    bool IsSignedIn() const { return signedIn; }
    void SignIn() { signedIn = true; }
    void SignOut() { signedIn = false; }
    /// The signed-in player's id and name; empty while signed out.
    std::string PlayerId() const;
    std::string PlayerName() const;
    /// Display name of a player by id: the local player's own name, empty for anyone else.
    std::string GetPlayerName(std::string_view playerId) const;

    /// Platform achievements by their position in the game's list (0-based); kept across runs.
    void UnlockAchievement(int position);
    bool IsAchievementUnlocked(int position) const;
    /// The total-score board keeps the player's best reported score.
    void ReportTotalScore(std::int64_t score);
    std::int64_t TotalScore() const { return totalScore; }

    /// Delivers the queued events in the order they were raised. Events raised by a handler wait
    /// for the next Pump.
    void Pump();
    /// Events waiting for the next Pump.
    size_t PendingEvents() const { return queue.size(); }

    std::function<void()> onInitializeComplete;
    std::function<void(bool)> onCloudLoadComplete;
    std::function<void(bool)> onCloudSaveComplete;

    const std::filesystem::path& Folder() const { return folder; }
    static bool IsValidKey(std::string_view key);

private:
    std::filesystem::path FileOf(std::string_view key) const { return folder / std::string(key); }
    void LoadServices();
    bool SaveServices();
    void Queue(std::function<void()> event) { queue.push_back(std::move(event)); }

    std::filesystem::path folder;
    std::string playerName;
    bool initialized = false;
    bool cloudSave = false;
    bool signedIn = false;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> dirty;
    std::set<int> achievements;
    std::map<std::string, std::string, std::less<>> refused; // key -> why it is not saved this run
    std::string refuseAll;       // the folder could not be listed: nothing is saved this run
    std::string servicesRefused; // services.json could not be read: it is not saved this run
    bool lastSaveOk = true;
    std::int64_t totalScore = 0;
    std::vector<std::function<void()>> queue;
    std::vector<std::function<void()>> delivering;
};

} // namespace platform
