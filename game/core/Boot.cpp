#include "game/core/Boot.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/GameSetup.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Highscores.hpp"
#include "platform/cloud/CloudServices.hpp"

namespace game {

namespace {
constexpr int kTargetFrameRate = 60;
// --scene applies to the first start-up only; Boot entered again through the relay starts normally.
bool sceneOverrideTaken = false;
} // namespace

std::shared_ptr<Configuration> Boot::LoadConfiguration(const std::string& path) {
    if (!engine::AssetCache<Configuration>::HasLoader())
        engine::AssetCache<Configuration>::SetLoader([](const std::string& p) {
            return std::make_shared<Configuration>(Configuration::Load(engine::Resources::AssetsDir() / p));
        });
    return engine::AssetCache<Configuration>::Load(path);
}

const Configuration& Boot::Config() const {
    return *configuration.Get();
}

void Boot::Awake() {
    if (configuration.empty())
        throw engine::LoadError(object().name(), "Boot.configuration", "no configuration set");
    auto config = LoadConfiguration(configuration.path);
    // Until a map or level controller answers for the configuration, the start-up one does.
    if (!DataManager::GetConguration())
        DataManager::SetConfigurationProvider([config] { return config.get(); });
    DataManager::InitLocalizator(*config);
    Log("i_prep");
}

void Boot::Start() {
    if (auto* t = textVersion.Get()) t->SetText(engine::Application::Version());
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    engine::Application::SetQualityLevel(DataManager::qualityLevel(), true);
    StartRoutine(LoadingRoutine());
}

void Boot::OnDestroy() {
    // A Boot torn down while the cloud layer still owes it an event must not be called afterwards.
    if (auto* cloud = DataManager::Cloud()) {
        if (stage == Stage::WaitingForInitialize) cloud->onInitializeComplete = nullptr;
        if (stage == Stage::WaitingForProfile) cloud->onCloudLoadComplete = nullptr;
    }
}

void Boot::Log(const std::string& key) {
    if (auto* t = textState.Get()) t->SetText(key);
}

engine::Routine Boot::LoadingRoutine() {
    stage = Stage::Loading;
    AdManager::Initialize();
    co_await engine::NextFrame();
    Highscores::Initialize();
    co_await engine::NextFrame();
    Log("i_init");
    platform::CloudServices* cloud = DataManager::Cloud();
    if (!cloud) {
        // No cloud layer wired (a bare test world): go on as a failed load would.
        engine::Log("Boot: no cloud services; starting with a new profile");
        LoadCompleted();
        co_return;
    }
    stage = Stage::WaitingForInitialize;
    cloud->onInitializeComplete = [this] { OnInitializeComplete(); };
    cloud->Initialize(true, true, false);
}

void Boot::OnInitializeComplete() {
    platform::CloudServices* cloud = DataManager::Cloud();
    Log("i_load");
    cloud->SetCloudSave(true);
    cloud->onInitializeComplete = nullptr; // the cloud layer raised a copy, which runs on safely
    stage = Stage::WaitingForProfile;
    cloud->onCloudLoadComplete = [this](bool success) { OnCloudLoadComplete(success); };
    cloud->LoadFromCloud();
}

void Boot::OnCloudLoadComplete(bool /*success*/) {
    // A failed load leaves the variable as the cloud layer held it (normally empty): start-up goes on.
    platform::CloudServices* cloud = DataManager::Cloud();
    cloud->onCloudLoadComplete = nullptr;
    DataManager::OnCloudLoadComplete(cloud->GetString(DataManager::kProfileVariable));
    LoadCompleted();
}

void Boot::LoadCompleted() {
    const Configuration& config = Config();
    DataManager::Initialize(config);
    game::PlayerData& profile = *DataManager::PlayerData();
    if (profile.firstLaunch) {
        const CinematicPremiere& first = config.cinematics.front(); // the loader refuses an empty list
        profile.cinematic = first.order;
        sceneName = first.sceneName;
        profile.firstLaunch = false;
    } else {
        sceneName = DataManager::CurrentWorldMapScene(&config);
    }
    Log("i_launch");

    const std::string& wanted = GameSetup::StartSceneOverride();
    if (!wanted.empty() && !sceneOverrideTaken) {
        sceneOverrideTaken = true;
        sceneName = wanted;
        StartGame();
        return;
    }
    if (DataManager::IsPrivacyPolicyAdoption()) {
        StartGame();
        return;
    }
    stage = Stage::WaitingForPolicy;
    if (ppWindowPrefab.empty()) {
        engine::Log("Boot: no privacy window template; waiting for the policy to be accepted");
        return;
    }
    ppWindow = world().Instantiate(ppWindowPrefab, canvas.Get());
}

void Boot::StartGame() {
    stage = Stage::Launching;
    world().LoadSceneAsync(sceneName);
}

void Boot::PrivacyPolicyAccepted() {
    DataManager::SaveAdoptionPrivacyPolicy();
    StartRoutine(AcceptedRoutine());
}

engine::Routine Boot::AcceptedRoutine() {
    co_await engine::WaitSeconds(acceptDelay);
    StartGame();
}

SB_COMPONENT(Boot) {
    t.Field("configuration", &Boot::configuration);
    t.Field("textVersion", &Boot::textVersion);
    t.Field("textState", &Boot::textState);
    t.Field("canvas", &Boot::canvas);
    t.Field("ppWindowPrefab", &Boot::ppWindowPrefab);
    t.Field("acceptDelay", &Boot::acceptDelay);
    t.Method("StartGame", &Boot::StartGame);
}

} // namespace game
