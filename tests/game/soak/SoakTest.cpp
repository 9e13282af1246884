// The soak bot: the game's maps and levels played in turn, by random presses of the on-screen
// controls, taps and the back key mixed with each level's recorded run, round after round for a set
// time, under the sanitizer build in CI. Nothing may throw or trip a sanitizer, and the heap must
// stay flat from one round to the next once the first round has filled the caches.
//
// SB_SOAK_SECONDS sets the time (CI: a short run over a few scenes); scripts/soak runs it long over
// every map and level.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's allocator interface (its header is not installed with the compiler here).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/app/Application.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/storage/Settings.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/SceneTransit.hpp"
#include "game/level/GameMaster.hpp"
#include "platform/cloud/CloudServices.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Bytes the program holds on the heap now (the sanitizer's count when it owns the heap).
size_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

double SoakSeconds() {
    const char* s = std::getenv("SB_SOAK_SECONDS");
    const double v = s ? std::atof(s) : 0;
    return v > 0 ? v : 0;
}

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Project::EnsureLoaded();
        engine::Application::SetScreenSize({1280, 720});
        engine::Time::SetScale(1);
        dir = fs::temp_directory_path() / ("sb-soak-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        DataManager::Reset();
        settings = std::make_unique<engine::Settings>(dir / "settings.json");
        settings->SetInt("pp_accepted", 1);
        cloud = std::make_unique<platform::CloudServices>(dir / "cloud");
        cloud->Initialize(true, true, false);
        cloud->SetCloudSave(true);
        cloud->Pump();
        DataManager::SetSettings(settings.get());
        DataManager::SetCloud(cloud.get());
    }
    void TearDown() override {
        world.reset();
        engine::Time::SetScale(1);
        DataManager::Reset();
        cloud.reset();
        settings.reset();
        fs::remove_all(dir);
    }

    // Plays `scene` for `frames` frames: the level's recorded run when there is one (its first
    // half), then random presses; the scene may move on by itself (to the map, the next level).
    void Play(const std::string& scene, int frames, std::mt19937& rng) {
        world = std::make_unique<engine::World>();
        world->SetFixedDelta(engine::Project::FixedStep());
        engine::RegisterTiledScenes(*world);
        world->LoadSceneNow(scene);
        engine::Input& input = engine::Input::Of(*world);
        input.SetWindowSize({1280, 720});
        std::optional<engine::InputScript> script;
        const fs::path recorded = fs::path(SB_SOURCE_DIR) / "tests/levels" / (scene + ".input");
        if (fs::exists(recorded)) script = engine::InputScript::Load(recorded);
        static const char* const kControls[] = {"left", "right", "jump", "attack", "pause", "back"};
        std::uniform_int_distribution<int> pick(0, 99);
        std::vector<bool> held(std::size(kControls), false);
        for (int f = 1; f <= frames; ++f) {
            input.BeginFrame();
            if (script && f < frames / 2) {
                script->Apply(static_cast<uint64_t>(f), input);
            } else {
                const int roll = pick(rng);
                if (roll < 12) {
                    const size_t c = static_cast<size_t>(pick(rng)) % std::size(kControls);
                    // pause and back only in short presses: held, they would stop all play
                    held[c] = c >= 4 ? false : !held[c];
                    input.SetControlInjected(kControls[c], c >= 4 ? true : static_cast<bool>(held[c]));
                } else if (roll < 14) {
                    input.InjectTap({static_cast<float>(pick(rng)) * 12.8f, static_cast<float>(pick(rng)) * 7.2f});
                }
                for (size_t c = 0; c < std::size(kControls); ++c)
                    if (held[c]) input.SetControlInjected(kControls[c], true);
            }
            cloud->Pump();
            world->Frame(1.0f / 60.0f);
            seen.insert(world->ActiveSceneName());
        }
        if (std::getenv("SB_SOAK_VERBOSE"))
            std::printf("%s -> %s, heap %zu\n", scene.c_str(), world->ActiveSceneName().c_str(), HeapBytes());
        world->Shutdown();
        world.reset();
        engine::Time::SetScale(1);
    }

    fs::path dir;
    std::set<std::string> seen; ///< every scene play has reached so far
    std::unique_ptr<engine::Settings> settings;
    std::unique_ptr<platform::CloudServices> cloud;
    std::unique_ptr<engine::World> world;
};

TEST_F(SoakTest, RandomAndRecordedPlayAcrossMapsAndLevelsKeepsTheHeapFlat) {
    const double seconds = SoakSeconds();
    const bool longRun = seconds > 0;
    // The short run: one map and two levels; the long one: every map and level of the first world
    // and the maps of the others.
    std::vector<std::string> scenes = {"1.GreenForest", "1-1", "1-2"};
    int frames = 240;
    if (longRun) {
        scenes = {"1.GreenForest", "2.SandyDesert", "3.Winterland", "4.MayaRuins", "5.ElvenCastle", "6.BonusLevels"};
        for (int l = 1; l <= 10; ++l) scenes.push_back("1-" + std::to_string(l));
        frames = 900;
    }
    // SB_SOAK_SEED replays a run (a failure's trace names its seed).
    const char* given = std::getenv("SB_SOAK_SEED");
    const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10))
                                : static_cast<unsigned>(std::random_device{}());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const auto start = std::chrono::steady_clock::now();
    // Round 0 fills the caches (pictures, templates, fonts, sounds). Random play may reach a scene
    // no earlier round reached (a tap on the map's way to the next world), which fills caches of its
    // own: the heap is measured from the last round that reached a new scene, and no round after it
    // may grow. Such rounds are few (the game has few scenes), so the rounds are bounded.
    constexpr int kMostRounds = 12;
    size_t base = 0;
    int baseRound = 0;
    std::vector<size_t> afterRound;
    for (int round = 0; round < kMostRounds; ++round) {
        const size_t known = seen.size();
        for (const std::string& scene : scenes) {
            SCOPED_TRACE("round " + std::to_string(round) + ", " + scene);
            ASSERT_NO_THROW(Play(scene, frames, rng));
        }
        afterRound.push_back(HeapBytes());
        if (round <= 1 || seen.size() > known) {
            base = afterRound.back();
            baseRound = round;
            continue;
        }
        EXPECT_LE(afterRound.back(), base + base / 20 + (2u << 20))
            << "round " << round << " holds " << afterRound.back() << " bytes, round " << baseRound
            << " held " << base;
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (round >= baseRound + 1 && (!longRun || spent >= seconds)) break;
    }
    EXPECT_GT(static_cast<int>(afterRound.size()) - 1, baseRound)
        << "every round reached a new scene: no round was measured";
}

} // namespace
} // namespace game
