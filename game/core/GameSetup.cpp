/*
 * Builds the services that last for the whole run and keeps them in one function-local state, so
 * the class itself holds no data. Setup hands the settings and the cloud layer to DataManager and
 * then opens a scene. PreUpdate, Shutdown and Report check for the cloud layer, so they can also
 * run without it. Other code feeds Report and ScriptSubject through provider functions.
 */
#include "game/core/GameSetup.hpp"

#include <map>
#include <memory>

#include "engine/app/Application.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/StoreProblems.hpp"
#include "engine/storage/Settings.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/services/AdManager.hpp"
#include "engine/core/Time.hpp"
#include "platform/cloud/CloudServices.hpp"

namespace game {

namespace {
struct SetupState {
    std::unique_ptr<engine::Settings> settings;
    std::unique_ptr<platform::CloudServices> cloud;
    std::string startScene;
    std::map<std::string, std::function<nlohmann::ordered_json()>> sections;
    engine::InputScript::SubjectSource subject;
};
SetupState& Held() {
    static SetupState s;
    return s;
}
} // namespace

void GameSetup::Setup(engine::World& world, const engine::Options& options) {
    auto& s = Held();
    // A failure of the saved game is said at once, on stderr and on the screen, not at exit.
    engine::SetStoreProblemHandler([](const std::string& line) {
        engine::Log("scrollbound: " + line);
        DataManager::AddStoreNotice(line);
    });
    // The check comes after the handler is set, so that its failure can be shown; start-up goes on
    // either way.
    const auto& dir = engine::Application::DataDir();
    if (const engine::StoreResult w = engine::CheckFolderWritable(dir); !w)
        engine::ReportStoreProblem("the data folder cannot be written (" + w.error + "); progress is not saved");
    s.settings = std::make_unique<engine::Settings>(dir / "settings.json");
    s.cloud = std::make_unique<platform::CloudServices>(dir / "cloud");
    // DataManager gets plain pointers while ownership stays in the held state, so these objects
    // must live as long as it uses them.
    DataManager::SetSettings(s.settings.get());
    DataManager::SetCloud(s.cloud.get());
    DataManager::SetDeviceLanguage(engine::Application::DeviceLanguage());
    s.startScene = options.scene;
    engine::RegisterTiledScenes(world);
    // Scenes must be registered before this lookup. Boot wins over a requested scene, which then
    // only waits in startScene; without Boot the requested one opens directly, and with neither
    // nothing is loaded.
    if (world.SceneExists("Boot")) world.LoadSceneNow("Boot");
    else if (!options.scene.empty()) world.LoadSceneNow(options.scene);
    if (engine::Object* notice = world.Instantiate(engine::TemplateRef{"templates/ui/store_notice.json"}))
        world.DontDestroyOnLoad(notice);
}

void GameSetup::PreUpdate() {
    if (Held().cloud) Held().cloud->Pump();
    // Videos load and play on real time: pauses and result windows stop game time, not them.
    AdManager::Tick(engine::Time::UnscaledDelta());
}

void GameSetup::Shutdown() {
    // Deliver what the cloud layer still holds; its files are already durable.
    if (Held().cloud) Held().cloud->Pump();
}

const std::string& GameSetup::StartSceneOverride() { return Held().startScene; }

void GameSetup::SetReportSection(const std::string& key, std::function<nlohmann::ordered_json()> provider) {
    Held().sections[key] = std::move(provider);
}

std::optional<engine::InputScript::Subject> GameSetup::ScriptSubject() {
    // Calling an empty function would throw, so an unset source is answered with nullopt.
    return Held().subject ? Held().subject() : std::nullopt;
}

void GameSetup::SetScriptSubject(engine::InputScript::SubjectSource source) {
    Held().subject = std::move(source);
}

void GameSetup::Report(nlohmann::ordered_json& report) {
    // These three keys are written even when no provider is set, and an empty function counts as
    // none.
    for (const char* key : {"hero", "level", "ghost"}) {
        auto it = Held().sections.find(key);
        report[key] = it != Held().sections.end() && it->second ? it->second() : nlohmann::ordered_json(nullptr);
    }
    // The profile as stored, which is what the next run gets; "saved" tells whether the last save
    // reached it.
    report["profile"] = nullptr;
    if (Held().cloud) {
        const engine::FileRead stored = Held().cloud->ReadStored(DataManager::kProfileVariable);
        // A stored profile that cannot be decoded must not stop the report, so the error is
        // dropped and the null set above stays.
        try {
            if (stored.status == engine::ReadStatus::Ok) report["profile"] = PlayerData::Decode(stored.text).ToJson();
        } catch (const engine::LoadError&) {
        }
    }
    const std::optional<bool> saved = DataManager::LastSaveOk();
    report["saved"] = saved ? nlohmann::ordered_json(*saved) : nlohmann::ordered_json(nullptr);
}

int GameSetup::ExitStatus() {
    const std::optional<bool> saved = DataManager::LastSaveOk();
    // An empty value means that nothing was saved, which counts as success.
    if (!saved || *saved) return 0;
    engine::Log("scrollbound: the last save of the progress failed (see above)");
    return 1;
}

} // namespace game
