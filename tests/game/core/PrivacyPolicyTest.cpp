// The privacy window: which button it shows, the policy text of the device language, the scroll
// content sized from the laid-out text, and what accepting and closing do.
#include "game/core/PrivacyPolicy.hpp"

#include <gtest/gtest.h>

#include "engine/storage/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/Boot.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

// Adds the window handle and lookups to the startup fixture. A test calls Wire first, then opens
// the window, then runs a frame before it looks at buttons or sizes.
class PrivacyPolicyTest : public testing::StartupFixture {
protected:
    /// The window alone on a canvas, as the options window opens it.
    PrivacyPolicy* OpenWindow() {
        engine::Object* canvas = world->Instantiate(engine::TemplateRef{"templates/ui/canvas.json"});
        engine::Object* w =
            world->Instantiate(engine::TemplateRef{"templates/ui/privacy_policy.json"}, canvas);
        // Kept as a handle, not a pointer, so that a test can ask after the destroying frame
        // whether the window still exists.
        window = w;
        return w->GetComponent<PrivacyPolicy>();
    }
    // A button that is absent counts as not shown, and so does one under an inactive parent. The
    // window must still be alive, since it is searched without a check.
    bool Shown(const char* name) const {
        engine::Object* o = window->FindDeep(name);
        return o && o->activeInHierarchy();
    }
    engine::Handle<engine::Object> window;
};

struct ButtonCase {
    const char* name;
    bool accepted;
    const char* device;
    const char* resource;
};
// Lets googletest print a failing case by its name instead of by its raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class PrivacyPolicyShowTest : public PrivacyPolicyTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PrivacyPolicyShowTest, ShowsOneButtonAndTheDeviceLanguageText) {
    const ButtonCase& c = GetParam();
    Localizator::SetDeviceLanguage(c.device);
    Wire();
    // Acceptance has to be stored before the window opens, because the stored value decides which
    // of the two buttons the test expects.
    if (c.accepted) DataManager::SaveAdoptionPrivacyPolicy();
    PrivacyPolicy* pp = OpenWindow();
    Frames(1);
    EXPECT_EQ(Shown("AcceptButton"), !c.accepted);
    EXPECT_EQ(Shown("CloseButton"), c.accepted);
    auto expected = engine::Resources::LoadText(c.resource);
    ASSERT_TRUE(expected.has_value());
    ASSERT_TRUE(pp->textField);
    EXPECT_EQ(pp->textField->text, *expected);
}

// The device language is given both as a full locale and as a bare code. German expects the
// English text, which covers the fallback for a language without its own policy.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrivacyPolicyShowTest,
    ::testing::Values(ButtonCase{"NotAcceptedEnglish", false, "en_GB.UTF-8", "Text/pp_en"},
                      ButtonCase{"AcceptedEnglish", true, "de", "Text/pp_en"},
                      ButtonCase{"NotAcceptedRussian", false, "ru_RU.UTF-8", "Text/pp_ru"},
                      ButtonCase{"AcceptedRussian", true, "ru", "Text/pp_ru"}),
    [](const ::testing::TestParamInfo<ButtonCase>& i) { return std::string(i.param.name); });

TEST_F(PrivacyPolicyTest, ContentIsSizedFromTheLaidOutTextAtTheEndOfTheFrame) {
    Wire();
    PrivacyPolicy* pp = OpenWindow();
    ASSERT_TRUE(pp->content);
    // Read before the first frame, while the height is still the template's own; the resize comes
    // only when that frame ends.
    const float authored = pp->content->sizeDelta.y;
    Frames(1);
    const float text = pp->textField->PreferredHeight();
    EXPECT_GT(text, authored) << "the policy is longer than the window";
    EXPECT_FLOAT_EQ(pp->content->Size().y, text + PrivacyPolicy::kContentMargin);
    EXPECT_GT(pp->content->Size().x, 0.0f);
}

TEST_F(PrivacyPolicyTest, CloseButtonDestroysTheWindowWithoutAccepting) {
    Wire();
    // With acceptance stored the window shows CloseButton, which the click below needs.
    DataManager::SaveAdoptionPrivacyPolicy();
    OpenWindow();
    Frames(1);
    ASSERT_TRUE(engine::UiSystem::Of(*world).ClickByName("CloseButton"));
    Frames(1);
    EXPECT_FALSE(window);
}

TEST_F(PrivacyPolicyTest, CloseWithoutAcceptanceStoresNothing) {
    Wire();
    PrivacyPolicy* pp = OpenWindow();
    Frames(1);
    // Called directly because CloseButton is hidden while the policy is not accepted.
    pp->OnClose();
    Frames(1);
    EXPECT_FALSE(window);
    EXPECT_FALSE(DataManager::IsPrivacyPolicyAdoption());
}

TEST_F(PrivacyPolicyTest, AcceptInBootStoresItAndOpensTheSceneAQuarterSecondLater) {
    Wire();
    engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/core/boot.json"});
    engine::Handle<Boot> boot = o->GetComponent<Boot>();
    // Boot opens the window by itself some frames after it is created, so the test polls for it,
    // for at most 30 frames.
    ASSERT_TRUE(FramesUntil([&] { return boot->PrivacyWindow() != nullptr; }, 30));
    window = boot->PrivacyWindow();
    Frames(1);
    ASSERT_TRUE(engine::UiSystem::Of(*world).ClickByName("AcceptButton"));
    // No frame has run since the click, so the acceptance is stored by the click itself and does
    // not wait for the scene change.
    EXPECT_TRUE(DataManager::IsPrivacyPolicyAdoption());
    EXPECT_EQ(settings->GetInt(DataManager::keyPrivacyPolicy), 1);
    Frames(1);
    EXPECT_FALSE(window) << "the window closes at once";
    // 0.25 s of scaled time is 15 frames of 1/60 s; the scene then loads in the background.
    Frames(13);
    // One frame and then 13 more have passed since the click, 14 in all and one short of the 15,
    // so nothing may have opened. The next line allows four further frames for the delay to end
    // and the load to finish.
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(FramesUntil([&] { return !opened.empty(); }, 4));
    EXPECT_EQ(opened, std::vector<std::string>{"Cinematic1"});
}

TEST_F(PrivacyPolicyTest, AcceptWithoutBootOnlyCloses) {
    Wire();
    PrivacyPolicy* pp = OpenWindow();
    Frames(1);
    pp->OnAccept();
    // Twenty frames are longer than the 15-frame delay used with Boot, so a scene opening
    // scheduled by mistake would show up here.
    Frames(20);
    EXPECT_FALSE(window);
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace game
