// Start-up from the cloud layer's events: the order of the steps, the frames they take, what a
// missing, empty, damaged or unreadable profile leads to, and the first scene of play.
#include "game/core/Boot.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/PrivacyPolicy.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Highscores.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

using testing::StartupFixture;

// Follows one Boot object frame by frame. MakeBoot creates it and starts the record, and Step
// advances the world and extends the record. keys and keyFrames grow together, so entry i of one
// belongs to entry i of the other. Boot and its status line are held through handles because
// opening the next scene destroys them while the test is still looking.
class BootTest : public StartupFixture {
protected:
    /// Makes the Boot screen as the Boot scene has it and records the status line's keys by frame.
    Boot* MakeBoot() {
        engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/core/boot.json"});
        boot = o->GetComponent<Boot>();
        status = boot->textState;
        // Set before the first Note, which subtracts it; frames in the record therefore count from
        // the creation of Boot.
        startFrame = static_cast<long>(engine::Time::FrameCount());
        // Notes the key already present after creation, which is how "i_prep" gets frame 0.
        Note();
        return boot.Get();
    }
    void Note() {
        // Only a change is recorded, so a key that stays for several frames gives one entry with
        // the frame it first appeared in. Once the status line is gone the handle yields null and
        // the record simply stops.
        if (auto* s = status.Get(); s && (keys.empty() || keys.back() != s->key)) {
            keys.push_back(s->key);
            keyFrames.push_back(static_cast<long>(engine::Time::FrameCount()) - startFrame);
        }
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            // Notes after every single frame; running several frames between notes would lose
            // short-lived keys and blur their frame numbers.
            world->Frame(1.0f / 60.0f);
            Note();
        }
    }
    int Windows() const { return static_cast<int>(world->FindObjectsOfType<PrivacyPolicy>().size()); }

    engine::Handle<Boot> boot;
    engine::Handle<LocalizedText> status;
    std::vector<std::string> keys;
    std::vector<long> keyFrames;
    long startFrame = 0;
};

// What the cloud directory holds before start-up. Nothing means no profile was stored, while
// EmptyText stores one of zero length.
enum class Stored { Nothing, World3, EmptyText, NotBase64, NotAProfile, Unreadable };

// One row of the start-up table: the stored profile, the state of the privacy policy and the
// cloud's slowness go in, the expected first scene comes out.
struct StartCase {
    const char* name;
    Stored stored;
    bool accepted;
    int cloudDelay;    // extra frames before each cloud event arrives
    const char* scene; // opened once start-up is done; null: the privacy window waits
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class BootStartTest : public BootTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(BootStartTest, RunsTheStepsInOrderAndOpensTheFirstScene) {
    const StartCase& c = GetParam();
    switch (c.stored) {
    case Stored::Nothing:
        break;
    case Stored::World3: {
        PlayerData p = NewProfile();
        p.currentWorldId = 3;
        p.firstLaunch = false;
        // A new profile has 0 coins, so 77 shows later that the stored profile was really used and
        // not replaced.
        p.coins = 77;
        StoreProfileText(p.Encode());
        break;
    }
    case Stored::EmptyText:
        StoreProfileText("");
        break;
    case Stored::NotBase64:
        StoreProfileText("this is not a profile!");
        break;
    case Stored::NotAProfile:
        StoreProfileText("eyJoZXJvSWQiOiA0Mn0=");
        break; // {"heroId": 42}
    case Stored::Unreadable:
        // Bytes 0xff, 0xfe and 0xfd cannot occur in UTF-8, so this is not even text, unlike the
        // damaged cases above.
        StoreProfileBytes(std::string("\xff\xfe\xfd", 3));
        break;
    }
    Wire();
    if (c.accepted) settings->SetInt(DataManager::keyPrivacyPolicy, 1);
    cloudDelayFrames = c.cloudDelay;
    MakeBoot();
    // The last key is due at frame 5 + 2d. This runs 12 + 2d frames, which leaves seven for
    // opening the scene or the privacy window.
    Step(12 + 2 * c.cloudDelay);

    // Two one-frame waits, then each cloud event one frame (plus the delay) after its request.
    const long d = c.cloudDelay;
    ASSERT_EQ(keys, (std::vector<std::string>{"i_prep", "i_init", "i_load", "i_launch"}));
    // With a delay of 3 the frames are 0, 3, 7 and 11: the delay counts once for the initialise
    // event and once more for the load event.
    EXPECT_EQ(keyFrames, (std::vector<long>{0, 3, 4 + d, 5 + 2 * d}));
    EXPECT_TRUE(AdManager::IsInitialized());
    EXPECT_TRUE(Highscores::IsInitialized());
    // Each handler let go of its event.
    EXPECT_FALSE(cloud->onInitializeComplete);
    EXPECT_FALSE(cloud->onCloudLoadComplete);
    EXPECT_TRUE(cloud->CloudSave());

    PlayerData* profile = DataManager::PlayerData();
    ASSERT_NE(profile, nullptr);
    // Holds in every case, also for a new profile and while the privacy window is still waiting.
    EXPECT_FALSE(profile->firstLaunch);
    if (c.stored == Stored::World3) {
        EXPECT_EQ(profile->coins, 77);
        EXPECT_EQ(profile->cinematic, 0); // the first cinematic is not shown again
    } else {
        EXPECT_EQ(profile->coins, 0);
        EXPECT_EQ(profile->cinematic, 1); // the order of the first configured premiere
    }
    if (c.scene) {
        EXPECT_EQ(opened, std::vector<std::string>{c.scene});
        EXPECT_EQ(world->ActiveSceneName(), c.scene);
        // Opening a scene destroys the objects of the Boot scene, which empties the handle.
        EXPECT_FALSE(boot);
    } else {
        EXPECT_TRUE(opened.empty());
        ASSERT_TRUE(boot);
        EXPECT_EQ(boot->GetStage(), Boot::Stage::WaitingForPolicy);
        // The scene is already chosen while the window waits, so accepting the policy only has to
        // open it.
        EXPECT_EQ(boot->sceneName, c.stored == Stored::World3 ? "3.Winterland" : "Cinematic1");
        ASSERT_NE(boot->PrivacyWindow(), nullptr);
        EXPECT_EQ(boot->PrivacyWindow()->Parent(), boot->canvas.Get());
        EXPECT_EQ(Windows(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BootStartTest,
    ::testing::Values(StartCase{"FreshDevice", Stored::Nothing, false, 0, nullptr},
                      StartCase{"FreshDeviceSlowCloud", Stored::Nothing, false, 3, nullptr},
                      StartCase{"AcceptedNoProfile", Stored::Nothing, true, 0, "Cinematic1"},
                      StartCase{"StoredWorld3", Stored::World3, true, 0, "3.Winterland"},
                      StartCase{"StoredWorld3SlowCloud", Stored::World3, true, 4, "3.Winterland"},
                      StartCase{"StoredWorld3PolicyPending", Stored::World3, false, 0, nullptr},
                      StartCase{"EmptyProfile", Stored::EmptyText, true, 0, "Cinematic1"},
                      StartCase{"NotBase64", Stored::NotBase64, true, 1, "Cinematic1"},
                      StartCase{"NotAProfile", Stored::NotAProfile, true, 0, "Cinematic1"},
                      StartCase{"UnreadableFailsTheLoad", Stored::Unreadable, true, 2, "Cinematic1"}),
    [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

TEST_F(BootTest, DamagedProfileIsKeptAsideNotOverwritten) {
    StoreProfileText("this is not a profile!");
    Wire();
    settings->SetInt(DataManager::keyPrivacyPolicy, 1);
    MakeBoot();
    Step(10);
    ASSERT_EQ(world->ActiveSceneName(), "Cinematic1");
    bool keptAside = false;
    // Only the start of the file name is compared; the number that follows it does not matter
    // here.
    for (auto& e : std::filesystem::directory_iterator(dir / "cloud"))
        keptAside = keptAside || e.path().filename().string().starts_with("profile.bad");
    EXPECT_TRUE(keptAside);
}

TEST_F(BootTest, RepeatedCloudEventsDoNotRunAStepTwice) {
    Wire();
    MakeBoot();
    // Start-up reaches "i_launch" at frame 5, so after 8 frames the privacy window is open and the
    // repeated events arrive at a finished Boot.
    Step(8);
    ASSERT_EQ(Windows(), 1);
    PlayerData* profile = DataManager::PlayerData();
    // The layer reports again (a second sign-in, a load asked for by someone else).
    cloud->Initialize(true, true, false);
    cloud->LoadFromCloud();
    Step(5);
    EXPECT_EQ(Windows(), 1);
    // Compares addresses: the profile must be the same object, since other code may hold a pointer
    // to it.
    EXPECT_EQ(DataManager::PlayerData(), profile);
    // A step run again would put an earlier key back on the status line and lengthen the record
    // beyond four.
    EXPECT_EQ(keys.size(), 4u);
}

TEST_F(BootTest, AppliesVersionFrameRateAndStoredQuality) {
    Wire();
    // Starts from a level that is not the default, so the 1 expected below can only come from
    // Boot.
    engine::Application::SetQualityLevel(5);
    MakeBoot();
    Step(1);
    EXPECT_EQ(engine::Application::QualityLevel(), 1) << "never chosen: level 1";
    ASSERT_TRUE(boot->textVersion);
    EXPECT_EQ(boot->textVersion->text, engine::Application::Version());
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);

    // The old world is destroyed before the new one is built; assigning directly would have both
    // alive for a moment. The settings outlive the world, so the second Boot finds level 3.
    world.reset();
    world = std::make_unique<engine::World>();
    DataManager::SetQualityLevel(3);
    MakeBoot();
    Step(1);
    EXPECT_EQ(engine::Application::QualityLevel(), 3);
}

TEST_F(BootTest, StatusLineShowsTheLocalisedStepText) {
    Wire();
    MakeBoot();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->GetText()->text, DataManager::Localizator()->GetString("i_prep"));
    Step(8);
    EXPECT_EQ(status->GetText()->text, DataManager::Localizator()->GetString("i_launch"));
    // The comparison above would also hold if both sides were the missing-text marker; this rules
    // that out.
    EXPECT_NE(status->GetText()->text, std::string(Localizator::kMissing));
}

TEST_F(BootTest, WithoutAStatusLineStartUpStillRuns) {
    Wire();
    settings->SetInt(DataManager::keyPrivacyPolicy, 1);
    // A bare object with only the component has none of the references the template supplies, so
    // Boot has to run with no status line to write to.
    engine::Object* o = world->CreateObject("Boot");
    auto* b = o->AddComponent<Boot>();
    (void)b;
    Frames(10);
    EXPECT_EQ(world->ActiveSceneName(), "Cinematic1");
}

TEST_F(BootTest, ConfigurationAnswersOutsideLevelsOnceBootRan) {
    Wire();
    EXPECT_EQ(DataManager::GetConguration(), nullptr);
    MakeBoot();
    // No frame has run yet, so the configuration must be available as soon as Boot is created.
    ASSERT_NE(DataManager::GetConguration(), nullptr);
    EXPECT_EQ(DataManager::GetConguration()->worldMapSceneNames.at(2), "3.Winterland");
}

} // namespace
} // namespace game
