#pragma once
// The process-wide access point of the profile, the world statistics, the localiser and the
// experience system, and of the two device-local settings ("quality", "pp_accepted").
// The app wires it once at start: SetSettings, SetCloud, SetDeviceLanguage, SetConfigurationProvider.
#include <functional>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Configuration.hpp"
#include "game/core/ExpaSystem.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/PlayerData.hpp"

namespace engine {
class Settings;
}
namespace platform {
class CloudServices;
}

namespace game {

class DataManager {
public:
    static constexpr std::string_view keyQS = "quality";
    static constexpr std::string_view keyPrivacyPolicy = "pp_accepted";
    static constexpr std::string_view kProfileVariable = "profile";

    DataManager() = delete;

    /// The device-local store; not owned. Without one, quality reads 1 and the policy as not accepted.
    static void SetSettings(engine::Settings* settings);
    /// The cloud layer that keeps the profile; not owned. Without one, saves only stamp the profile.
    static void SetCloud(platform::CloudServices* cloud);
    /// The device language ("ru", "ru_RU.UTF-8", "en" ...), from --lang or LANG.
    static void SetDeviceLanguage(std::string code);
    /// Who answers GetConguration(): the running level's, else the open map's configuration.
    static void SetConfigurationProvider(std::function<const Configuration*()> provider);

    /// Each step only if its object is missing: world statistics = the configured worlds; a new
    /// profile; the localiser; the experience system. Then always: a loaded profile is completed for
    /// `configuration` (PlayerData::FitTo) and the experience system is set up for level - 1.
    static void Initialize(const Configuration& configuration);
    /// Builds the localiser once: the profile's language if a profile is loaded, else the device's.
    static void InitLocalizator(const Configuration& configuration);

    static game::PlayerData* PlayerData();
    static game::Localizator* Localizator();
    static game::ExpaSystem* ExpaSystem();

    static int WorldsCount();
    /// Configured world i (0-based, clamped); GetWorldStatById is 1-based. Need Initialize first.
    static const World& GetWorldStat(int i);
    static const World& GetWorldStatById(int id);
    /// What the app wired in (none before): for the start-up scene, the shop's and the result
    /// window's own stored keys, and the online services.
    static platform::CloudServices* Cloud();
    static engine::Settings* DeviceSettings();
    /// The configuration provider's answer, or none.
    static const Configuration* GetConguration();
    /// The map scene of the profile's current world, clamped into the configured worlds (the
    /// configuration given, else the provider's). Empty without a configuration.
    static std::string CurrentWorldMapScene(const Configuration* configuration = nullptr);

    /// Stamps saveTime, sets the cloud variable "profile" to the encoded profile and asks the cloud
    /// to save (a failure is reported by the cloud layer; LastSaveOk keeps the result). Does nothing
    /// without a profile.
    static void SavePlayerProfile();
    /// Replaces the profile with the decoded text; empty text does nothing. Text that is not a valid
    /// profile is reported (engine::ReportStoreProblem) and the stored file is kept aside by the cloud
    /// layer (profile.bad-N), or, when it cannot be, never saved over in this run; it counts as absent.
    /// Returns whether a profile was loaded.
    static bool OnCloudLoadComplete(std::string_view jsonProfile);

    /// Whether the last SavePlayerProfile reached the disk; none before any (or without a cloud).
    static std::optional<bool> LastSaveOk();
    /// A line for the player about the saved game (a save or load that failed, naming the file and
    /// the error); the store notice shows them in order.
    static void AddStoreNotice(std::string line);
    /// Takes the oldest notice not yet shown; false when there is none.
    static bool TakeStoreNotice(std::string& line);

    static int qualityLevel();
    static void SetQualityLevel(int level);
    static bool IsPrivacyPolicyAdoption();
    static void SaveAdoptionPrivacyPolicy();

    /// Drops every object and wiring (for tests).
    static void Reset();
};

} // namespace game
