// The message strip's stacking and timing (on real time), one-shot notices, curtain and dimming fades,
// and the map's window controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/PrivacyPolicy.hpp"
#include "game/ui/Curtain.hpp"
#include "game/ui/Messanger.hpp"
#include "game/ui/OneShotMessager.hpp"
#include "game/ui/SubstrateCurtain.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIWindow.hpp"
#include "tests/game/ui/UiFixture.hpp"

namespace game {
namespace {

// Covers timed UI pieces by stepping the world a set number of frames or seconds and then reading
// state, position or alpha. The message tests print through the HUD's one strip; when it is busy
// it makes copies of itself, so they look at the Messanger objects in the world and not just at
// strip. The curtain tests build a bare object with an Image and watch its alpha. The UIManager
// tests assemble a manager and two windows by hand, and follow the level signs input as windows
// open, close and overlap. Many tests set the time scale to zero to show that a fade or message
// runs on real time.
class MessagesTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/ui/hud/hud.json"});
        ASSERT_NE(o, nullptr);
        root = o;
        strip = o->Find("Messages/Strip")->GetComponent<Messanger>();
        ASSERT_NE(strip, nullptr);
        Frames(1);
    }
    // State 0 is idle, so the strip itself drops out of the list when it has nothing to show,
    // while the strip or a copy that is showing or sliding out is kept.
    std::vector<Messanger*> Shown() {
        std::vector<Messanger*> all = world->FindObjectsOfType<Messanger>();
        all.erase(std::remove_if(all.begin(), all.end(), [](Messanger* m) { return m->State() == 0; }), all.end());
        return all;
    }
    float Y(Messanger* m) { return m->GetComponent<engine::RectTransform>()->anchoredPosition.y; }
    int Notices() { return static_cast<int>(world->FindObjectsOfType<OneShotMessager>().size()); }

    engine::Object* root = nullptr;
    Messanger* strip = nullptr;
};

TEST_F(MessagesTest, BusyStripStacksCopiesThatEndOnTheirOwn) {
    EXPECT_FALSE(strip->object().activeSelf()) << "hidden until a message comes";
    engine::Time::SetScale(0); // the strip runs on real time
    strip->Print("one");
    Frames(3);
    strip->Print("two");
    Frames(3);
    strip->Print("three");
    Seconds(0.3f);
    std::vector<Messanger*> shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    std::vector<float> ys;
    for (Messanger* m : shown) ys.push_back(Y(m));
    // Sorted from the highest y down, so the checks below hold only with a negative
    // paddingBetween: the newer messages stack downwards from posShow.
    std::sort(ys.begin(), ys.end(), std::greater<>());
    EXPECT_FLOAT_EQ(ys[0], strip->posShow.y);
    EXPECT_FLOAT_EQ(ys[1], strip->posShow.y + strip->paddingBetween);
    EXPECT_FLOAT_EQ(ys[2], strip->posShow.y + 2 * strip->paddingBetween);
    // 0.2 in, 3 shown, 0.2 out: the strip goes idle, the copies go.
    Seconds(3.4f - 0.3f + 0.15f);
    // The prints came at 0, 0.05 and 0.1 s at 60 frames a second, and each runs 3.4 s, so the last
    // ends at 3.5 s. The clock here stands at about 3.65 s, past them all.
    EXPECT_EQ(strip->State(), 0);
    EXPECT_FALSE(strip->object().activeSelf());
    Frames(2);
    // The strip is inactive by now, so the search is told to take in inactive objects; the one it
    // finds is the strip, and a copy merely switched off would be counted too.
    EXPECT_EQ(world->FindObjectsOfType<Messanger>(true).size(), 1u) << "copies remove themselves";
    EXPECT_EQ(Messanger::last, nullptr);
}

// Three level-ups at once: one banner, held from the last of them; another message still stacks,
// and the same message once its banner slides out comes anew.
TEST_F(MessagesTest, AMessageAlreadyShownIsHeldLongerInsteadOfStackedAgain) {
    engine::Time::SetScale(0);
    strip->Print("Level up!");
    Frames(3);
    strip->Print("Level up!");
    strip->Print("Quest done");
    Seconds(1.0f);
    strip->Print("Level up!");
    Seconds(0.3f);
    std::vector<Messanger*> shown = Shown();
    ASSERT_EQ(shown.size(), 2u) << "one banner of each message";
    int same = 0;
    // Adds one for each banner with this text, so two banners saying the same would give 2.
    for (Messanger* m : shown) same += m->text->text == "Level up!";
    EXPECT_EQ(same, 1);
    // 0.2 in + 3 shown from the first print would end at 3.4 s; the last print at 1.05 s holds it on.
    Seconds(2.6f);
    // The clock is at 0.05 + 1.0 + 0.3 + 2.6 = 3.95 s. The print at 1.05 s holds the banner until
    // 4.05 s, so it is still in its shown state.
    EXPECT_EQ(strip->State(), 1) << "still shown 3.9 s after the first";
    EXPECT_EQ(strip->text->text, "Level up!");
    Seconds(0.15f);
    EXPECT_EQ(strip->State(), 2) << "3 s after the last print it slides out";
    // Now at 4.1 s, inside the slide out from 4.05 to 4.25 s. The quest banner, printed at 0.05 s,
    // ended at 3.45 s, so the two counted below are both level-up banners.
    strip->Print("Level up!");
    Frames(3);
    shown = Shown();
    ASSERT_EQ(shown.size(), 2u) << "the leaving banner and a new one";
    for (Messanger* m : shown) EXPECT_EQ(m->text->text, "Level up!");
}

TEST_F(MessagesTest, IdleStripShowsANewMessageItselfWhileCopiesStillShow) {
    strip->Print("one");
    Frames(3);
    strip->Print("two"); // a copy
    Seconds(3.45f);      // the strip itself is done, its copy still slides out
    ASSERT_EQ(strip->State(), 0);
    strip->Print("three");
    // Longer than the 0.2 s slide in, so the strip has reached its resting place when its height
    // is read.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Y(strip), strip->posShow.y) << "at its own place";
    EXPECT_EQ(strip->text->text, "three");
}

// The strip slides in from the side at its own height, below the HUD's top row: it never passes over
// the coin or axe counter (it used to drop in from above, through them).
TEST_F(MessagesTest, TheStripNeverPassesOverTheCounters) {
    const engine::Rect coins = root->Find("Coins")->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect axes = root->Find("Axes")->GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_GT(coins.w, 0);
    auto* rect = strip->GetComponent<engine::RectTransform>();
    strip->Print("Level 1-1");
    // Without this the test would pass even if the strip never appeared, as the frames with the
    // strip inactive are skipped.
    bool seen = false;
    // 240 frames are 4 s, more than the 3.4 s a message takes, so both slides are covered.
    for (int i = 0; i < 60 * 4; ++i) { // in, shown and out again
        Frames(1);
        if (!strip->object().activeInHierarchy()) continue;
        const engine::Rect r = rect->ScreenRect();
        seen = seen || r.w > 0;
        EXPECT_FALSE(r.Overlaps(coins)) << "frame " << i << " at y " << Y(strip);
        EXPECT_FALSE(r.Overlaps(axes)) << "frame " << i << " at y " << Y(strip);
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(strip->State(), 0) << "done";
}

TEST_F(MessagesTest, OneShotNoticesAreThrottled) {
    strip->OneShotPrint("no coins");
    strip->OneShotPrint("no coins"); // within 0.5 s: dropped
    Frames(1);
    EXPECT_EQ(Notices(), 1);
    // With the frame before it this passes the 0.5 s limit, yet the first notice is still within
    // its 2 s of life, so both are counted.
    Seconds(0.55f);
    strip->OneShotPrint("again");
    Frames(1);
    EXPECT_EQ(Notices(), 2);
    // Gone after its life and fade (2 + 1 s of game time, plus the pop-up).
    Seconds(3.6f);
    EXPECT_EQ(Notices(), 0);
}

TEST_F(MessagesTest, NoTemplateNoNotice) {
    strip->oneShotPrefab = {};
    strip->OneShotPrint("x");
    Frames(1);
    EXPECT_EQ(Notices(), 0);
}

class CurtainTest : public testing::UiFixture {};

TEST_F(CurtainTest, AfterActionsAndZeroDuration) {
    struct Case {
        Curtain::After after;
        float duration;
    };
    for (const Case& c : std::vector<Case>{{Curtain::After::NOTHING, 0.5f},
                                           {Curtain::After::DISABLE, 0.5f},
                                           {Curtain::After::DESTROY, 0.5f},
                                           {Curtain::After::DISABLE, 0}}) {
        engine::Object* o = world->CreateObject("Curtain");
        o->AddComponent<engine::RectTransform>();
        auto* image = o->AddComponent<engine::Image>();
        // A start alpha that is neither end of the fade shows whether the fade wrote to it at all.
        image->color.a = 0.3f;
        // A handle and not a raw pointer, because the DESTROY case removes the component and the
        // test then asks whether it is gone.
        engine::Handle<Curtain> curtain = o->AddComponent<Curtain>();
        o->SetActive(false);
        int done = 0;
        engine::Time::SetScale(0); // real time
        curtain->Fade(0, 1, c.duration, c.after, [&done] { ++done; });
        // A zero fade may already have run its after action, here DISABLE, by the time Fade
        // returns, so being active is asked only of fades that take time.
        if (c.duration > 0) {
            EXPECT_TRUE(o->activeSelf()) << "an inactive curtain comes on to fade";
        }
        Seconds(c.duration + 0.05f);
        EXPECT_EQ(done, 1);
        if (c.after == Curtain::After::DESTROY) {
            EXPECT_FALSE(curtain) << "destroyed";
            // The object went with its curtain, so o must not be touched again in this round.
            continue;
        }
        EXPECT_EQ(o->activeSelf(), c.after == Curtain::After::NOTHING);
        EXPECT_FLOAT_EQ(image->color.a, c.duration > 0 ? 1 : 0.3f) << "a zero fade leaves the alpha";
        world->Destroy(o);
        Frames(1);
    }
}

TEST_F(CurtainTest, DimmingFadeOfEqualAlphasEndsAtOnce) {
    engine::Object* o = world->CreateObject("Dim");
    o->AddComponent<engine::RectTransform>();
    auto* image = o->AddComponent<engine::Image>();
    image->color.a = 0.2f;
    auto* dim = o->AddComponent<SubstrateCurtain>();
    // Equal ends write nothing: the alpha stays at 0.2 and does not jump to 0.6.
    dim->Fading(0.6f, 0.6f, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(image->color.a, 0.2f);
    engine::Time::SetScale(0);
    dim->Fading(0, 0.6f, 0.5f);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);
}

class UIManagerTest : public testing::UiFixture {
protected:
    // Parents the window to the manager's object, so map must be set before the first call. The
    // window starts inactive, and the entry in map->windows is what lets OpenWindow find it by id.
    UIWindow* AddWindow(const std::string& id) {
        engine::Object* o = world->CreateObject(id, &map->object());
        o->AddComponent<engine::RectTransform>();
        auto* w = o->AddComponent<UIWindow>();
        w->id = id;
        w->tweenDuration = 0.3f;
        o->SetActive(false);
        map->windows.push_back(w);
        return w;
    }
    void SetUp() override {
        UiFixture::SetUp();
        engine::Object* o = world->CreateObject("MapUI");
        o->AddComponent<engine::RectTransform>();
        map = o->AddComponent<UIManager>();
        map->levelSignsInput = [this](bool on) { signs.push_back(on); };
        shop = AddWindow("shop");
        quests = AddWindow("quests");
        Frames(1);
    }
    UIManager* map = nullptr;
    UIWindow *shop = nullptr, *quests = nullptr;
    std::vector<bool> signs;
};

TEST_F(UIManagerTest, OneWindowAtATimeAndSignsOffWhileOpen) {
    EXPECT_EQ(map->OpenWindow("shop"), shop);
    EXPECT_EQ(map->OpenWindow("shop"), nullptr) << "already open: nothing changes";
    EXPECT_EQ(map->OpenWindow("nope"), nullptr);
    EXPECT_FALSE(map->LevelSignsInput());
    EXPECT_EQ(map->OpenWindow("quests"), quests);
    EXPECT_FALSE(shop->object().activeSelf()) << "the first closes at once";
    map->CloseWindow("quests");
    // Longer than the 0.3 s tween, because the window goes inactive and the signs come back only
    // once its closing has finished.
    Seconds(0.4f);
    EXPECT_FALSE(quests->object().activeSelf());
    EXPECT_TRUE(map->LevelSignsInput());
}

TEST_F(UIManagerTest, ThePrivacyWindowHoldsTheSignsWhileOpen) {
    auto open = [&] {
        engine::Object* o = world->CreateObject("PrivacyPolicyWindow", &map->object());
        o->AddComponent<engine::RectTransform>();
        auto* pp = o->AddComponent<PrivacyPolicy>();
        Frames(2);
        return pp;
    };
    PrivacyPolicy* pp = open();
    EXPECT_FALSE(map->LevelSignsInput()) << "no taps on the map behind the policy";
    pp->OnClose();
    Frames(1);
    EXPECT_TRUE(map->LevelSignsInput()) << "on again once it closes";

    map->OpenWindow("shop"); // as the options window, from which the policy opens
    Seconds(0.4f);
    pp = open();
    pp->OnClose();
    Frames(1);
    // Closing the policy does not simply switch the signs on; an open window keeps them off.
    EXPECT_FALSE(map->LevelSignsInput()) << "the window it was opened from is still open";
}

TEST_F(UIManagerTest, ClosingWindowLeavesSignsOffWhenAnotherHasOpened) {
    map->OpenWindow("shop");
    Seconds(0.4f);
    map->CloseWindow("shop"); // animates
    Frames(2);
    map->OpenWindow("quests"); // opens while the shop still closes
    // The shop's 0.3 s closing ends within this wait, after the quests window has opened. If that
    // end switched the signs on without looking for an open window, taps would reach the map
    // behind the quests.
    Seconds(0.5f);
    EXPECT_FALSE(shop->object().activeSelf());
    EXPECT_EQ(map->ActiveWindow(), quests);
    EXPECT_FALSE(map->LevelSignsInput()) << "the quests window is open";
    EXPECT_EQ(signs.back(), false);
}

} // namespace
} // namespace game
