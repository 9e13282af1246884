/*
 * Keeps one shared state behind static functions, so that game code can reach the profile, world
 * list, localiser and experience system without passing them around. The app first lends its
 * services through the setters. A stored profile should be offered to OnCloudLoadComplete before
 * Initialize, because decoding there gets no configuration and Initialize then fits the result to
 * one. Saving runs the other way, from the profile through its encoded text into the cloud layer.
 */
#include "game/core/DataManager.hpp"

#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Settings.hpp"
#include "engine/storage/StoreProblems.hpp"
#include "game/core/Utils.hpp"
#include "platform/cloud/CloudServices.hpp"

namespace game {
namespace {

// The raw pointers are borrowed and must outlive their use here; the unique_ptr members are owned,
// so pointers handed out by the accessors die when these are replaced or reset.
struct State {
    engine::Settings* settings = nullptr;
    platform::CloudServices* cloud = nullptr;
    std::function<const Configuration*()> provider;
    std::unique_ptr<game::PlayerData> playerData;
    std::vector<World> worldsStat;
    // Tells a list already copied from one not yet copied, since a configuration with no worlds
    // would leave worldsStat empty either way.
    bool hasWorldsStat = false;
    std::unique_ptr<game::Localizator> localizator;
    std::unique_ptr<game::ExpaSystem> expaSystem;
    std::optional<bool> lastSaveOk;
    std::deque<std::string> notices;
};

// Being a local static, the state is built on first use, so a call during another file's static
// initialisation still finds it ready.
State& S() {
    static State state;
    return state;
}

} // namespace

void DataManager::SetSettings(engine::Settings* settings) {
    S().settings = settings;
}
void DataManager::SetCloud(platform::CloudServices* cloud) {
    S().cloud = cloud;
}
void DataManager::SetDeviceLanguage(std::string code) {
    game::Localizator::SetDeviceLanguage(std::move(code));
}
void DataManager::SetConfigurationProvider(std::function<const Configuration*()> provider) {
    S().provider = std::move(provider);
}

void DataManager::Initialize(const Configuration& configuration) {
    State& s = S();
    // The first configuration wins: later calls leave the copied worlds as they are.
    if (!s.hasWorldsStat) {
        s.worldsStat = configuration.worlds;
        s.hasWorldsStat = true;
    }
    if (!s.playerData)
        s.playerData = std::make_unique<game::PlayerData>(configuration);
    else
        s.playerData->FitTo(configuration);
    // Must follow the profile step, since the localiser takes its language from the profile.
    InitLocalizator(configuration);
    if (!s.expaSystem) s.expaSystem = std::make_unique<game::ExpaSystem>();
    // The profile's level counts from 1 here, so level 1 is passed as 0.
    s.expaSystem->Setup(configuration, s.playerData->level - 1);
}

void DataManager::InitLocalizator(const Configuration& configuration) {
    State& s = S();
    // A profile loaded after this point does not change the language of an existing localiser.
    if (s.localizator) return;
    std::string language = s.playerData ? s.playerData->language : std::string();
    s.localizator = std::make_unique<game::Localizator>(std::move(language), configuration.supportedLanguages,
                                                        configuration.specificFonts);
}

game::PlayerData* DataManager::PlayerData() {
    return S().playerData.get();
}
game::Localizator* DataManager::Localizator() {
    return S().localizator.get();
}
game::ExpaSystem* DataManager::ExpaSystem() {
    return S().expaSystem.get();
}

int DataManager::WorldsCount() {
    return static_cast<int>(S().worldsStat.size());
}

const World& DataManager::GetWorldStat(int i) {
    static const World none(0, 0);
    const auto& w = S().worldsStat;
    if (w.empty()) return none;
    // With three worlds, 7 gives index 2 and -1 gives 0. The empty check above is needed because
    // the upper bound would otherwise be -1.
    return w[static_cast<size_t>(Utils::Clamp(i, 0, static_cast<int>(w.size()) - 1))];
}

const World& DataManager::GetWorldStatById(int id) {
    return GetWorldStat(id - 1);
}

platform::CloudServices* DataManager::Cloud() {
    return S().cloud;
}
engine::Settings* DataManager::DeviceSettings() {
    return S().settings;
}

const Configuration* DataManager::GetConguration() {
    // The provider is asked on each call and nothing is cached; the test matters because calling
    // an empty std::function throws.
    return S().provider ? S().provider() : nullptr;
}

std::string DataManager::CurrentWorldMapScene(const Configuration* configuration) {
    const Configuration* c = configuration ? configuration : GetConguration();
    if (!c) return {};
    const int world = S().playerData ? S().playerData->currentWorldId : 1;
    return c->WorldMapSceneName(world);
}

void DataManager::SavePlayerProfile() {
    State& s = S();
    if (!s.playerData) return;
    // Stamped before encoding so that the stored text carries the new time.
    s.playerData->saveTime = Utils::secondsSince();
    if (!s.cloud) return;
    s.cloud->SetString(kProfileVariable, s.playerData->Encode());
    s.cloud->SaveToCloud();
    s.lastSaveOk = s.cloud->LastSaveOk();
}

std::optional<bool> DataManager::LastSaveOk() {
    return S().lastSaveOk;
}

void DataManager::AddStoreNotice(std::string line) {
    S().notices.push_back(std::move(line));
}

bool DataManager::TakeStoreNotice(std::string& line) {
    auto& n = S().notices;
    if (n.empty()) return false;
    line = std::move(n.front());
    n.pop_front();
    return true;
}

bool DataManager::OnCloudLoadComplete(std::string_view jsonProfile) {
    if (jsonProfile.empty()) return false;
    State& s = S();
    try {
        const std::string file = s.cloud ? (s.cloud->Folder() / kProfileVariable).string() : std::string(kProfileVariable);
        // Decode throws before the assignment below, so a failed load leaves the profile already
        // in memory untouched.
        auto loaded = game::PlayerData::Decode(jsonProfile, nullptr, file);
        s.playerData = std::make_unique<game::PlayerData>(std::move(loaded));
        return true;
    } catch (const engine::LoadError& e) {
        // The player's progress may still be in there: keep the file before a new profile is saved over it.
        if (!s.cloud) {
            engine::ReportStoreProblem(std::string(e.what()) + "; a new profile is made");
            return false;
        }
        const engine::KeptAside kept = s.cloud->KeepAsideValue(kProfileVariable);
        // The error is tested before the path: a failed copy gives one message, while success
        // names the kept file only if there is a path.
        if (!kept.error.empty())
            engine::ReportStoreProblem(std::string(e.what()) + "; it could not be kept aside (" + kept.error +
                                       ") and is not saved over in this run");
        else
            engine::ReportStoreProblem(std::string(e.what()) + "; a new profile is made" +
                                       (kept.path.empty() ? std::string()
                                                          : ", the stored one is kept as " + kept.path.string()));
        return false;
    }
}

int DataManager::qualityLevel() {
    return S().settings ? S().settings->GetInt(keyQS, 1) : 1;
}

void DataManager::SetQualityLevel(int level) {
    if (S().settings) S().settings->SetInt(keyQS, level);
}

bool DataManager::IsPrivacyPolicyAdoption() {
    // Only the key's presence counts, not its value.
    return S().settings && S().settings->HasKey(keyPrivacyPolicy);
}

void DataManager::SaveAdoptionPrivacyPolicy() {
    if (S().settings) S().settings->SetInt(keyPrivacyPolicy, 1);
}

// Invalidates every pointer and world reference obtained earlier. The device language is held by
// Localizator, not in State, and so is reset separately.
void DataManager::Reset() {
    S() = State{};
    game::Localizator::SetDeviceLanguage("en");
}

} // namespace game
