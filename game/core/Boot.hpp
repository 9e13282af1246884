#pragma once
// The start-up scene's controller. In a fixed order it brings up the localiser, the ad network, the
// leaderboard client and the cloud layer, loads the profile from the cloud, completes it (or makes a
// new one) and opens the first scene of play: the first cinematic on the very first launch, else the
// map of the world the player was last in. Until the privacy policy has been accepted on this device,
// its window is shown over the Boot screen first.
//
// Order (each cloud handler unsubscribes itself before it goes on, so a repeated event does nothing):
//   Awake:  DataManager::InitLocalizator, status "i_prep"
//   Start:  version label, 60 fps, the stored quality level, the loading routine:
//           AdManager::Initialize, one frame, Highscores::Initialize, one frame, status "i_init",
//           cloud Initialize(cloud save, auto sign-in, no auto load)
//   OnInitializeComplete: status "i_load", cloud save on, LoadFromCloud
//   OnCloudLoadComplete:  the variable "profile" to DataManager::OnCloudLoadComplete, LoadCompleted
//   LoadCompleted: DataManager::Initialize, the first scene, status "i_launch", then the scene (policy
//           accepted) or the privacy window under `canvas`
//
// A --scene name (GameSetup::StartSceneOverride) replaces the first scene and skips the privacy
// window, so tests and authors land where they asked; the profile is still brought up as usual.
// It applies to the first start-up of the process only.
#include <memory>
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "game/core/Configuration.hpp"

namespace engine {
class Text;
class World;
} // namespace engine

namespace game {

class LocalizedText;

class Boot : public engine::Component {
public:
    /// Where start-up is, for tests and the report.
    enum class Stage {
        Preparing,
        Loading,
        WaitingForInitialize,
        WaitingForProfile,
        WaitingForPolicy,
        Launching
    };

    engine::AssetRef<Configuration> configuration{"configuration.json"};
    engine::Handle<engine::Text> textVersion;
    engine::Handle<LocalizedText> textState;
    engine::Handle<engine::Object> canvas;
    engine::TemplateRef ppWindowPrefab;
    /// Seconds of scaled time between accepting the policy and loading the first scene.
    float acceptDelay = 0.25f;
    std::string sceneName;

    /// Shows the localised text of `key` on the status line (nothing without one).
    void Log(const std::string& key);
    /// Loads sceneName in the background, replacing this scene (a Boot button may be bound to it).
    void StartGame();
    /// From the privacy window: stores the acceptance, waits acceptDelay and loads sceneName.
    void PrivacyPolicyAccepted();

    Stage GetStage() const { return stage; }
    /// The privacy window made by LoadCompleted (empty when none was needed or it is closed).
    engine::Object* PrivacyWindow() const { return ppWindow.Get(); }

    /// The configuration asset at `path` under assets/ (shared by every reference to it; a bad file
    /// throws engine::LoadError naming it). Installs the loader on first use.
    static std::shared_ptr<Configuration> LoadConfiguration(const std::string& path);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoadingRoutine();
    engine::Routine AcceptedRoutine();
    void OnInitializeComplete();
    void OnCloudLoadComplete(bool success);
    void LoadCompleted();
    const Configuration& Config() const;

    Stage stage = Stage::Preparing;
    engine::Handle<engine::Object> ppWindow;
};

} // namespace game
