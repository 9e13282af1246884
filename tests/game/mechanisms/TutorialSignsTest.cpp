// The tutorial signs walked through by the real hero: the window fades in and out, two overlapping
// signs share it (leaving the older one does not hide the newer one's text), and the text names the
// controls of the input in use, as they are bound now.
#include "engine/core/Object.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/Localizator.hpp"
#include "game/mechanisms/TutorialSign.hpp"
#include "game/ui/TutorialWindow.hpp"
#include "tests/game/items/HeroItemsScene.hpp"

namespace game::testing {
namespace {

// Yields an array holding one property object, the form in which Place takes overrides:
// Key("tutorial_move") sets only keyDesc to that string.
nlohmann::json Key(const char* key) { return {{{"name", "keyDesc"}, {"type", "string"}, {"value", key}}}; }

class TutorialSigns : public HeroItemsScene {
protected:
    // Each test calls this first, since window, first and second stay null until it has run. The
    // hero starts at x 2, left of both signs, so no sign is entered during loading. It returns
    // void because the ASSERT macros return from the function they stand in.
    void LoadSigns() {
        // Three units wide each: the first spans x 4.5..7.5, the second 6.5..9.5.
        Place("mechanisms/tutorial_sign", {6, kGroundTop}, Key("tutorial_move"));
        Place("mechanisms/tutorial_sign", {8, kGroundTop}, Key("tutorial_jump"));
        Load({2, kGroundTop});
        // The window's object is inactive at this point, so the lookup has to reach inactive
        // objects too.
        window = w.FindObjectOfType<TutorialWindow>(true);
        ASSERT_NE(window, nullptr) << "the HUD has the window";
        // The signs are told apart by their key, so the order in which the world lists them does
        // not matter.
        for (auto* s : w.FindObjectsOfType<TutorialSign>())
            (s->keyDesc == "tutorial_move" ? first : second) = s;
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }
    /// Walks right until the hero's x passes `x`.
    void WalkTo(float x) {
        Press("right");
        // The cap turns a stuck hero into failed checks instead of an endless loop. By the fade
        // test's measure of 12 frames to 0.2 s, its 599 frames are just under ten seconds.
        int guard = 0;
        while (hero->Position().x < x && ++guard < 600)
            Frame();
        Release("right");
        Frame();
    }
    TutorialWindow* window = nullptr;
    TutorialSign *first = nullptr, *second = nullptr;
};

TEST_F(TutorialSigns, TwoOverlappingSignsShareTheWindowAndOnlyLeavingTheShownOneHidesIt) {
    LoadSigns();
    EXPECT_FALSE(window->object().activeSelf()) << "hidden until a sign shows it";
    struct Stop {
        float x;
        const TutorialSign* showing;
        int k; ///< fade direction right after
        const char* what;
    };
    // The stops leave room for the hero's width: 4.3 is still 0.2 short of the first sign's edge
    // at 4.5, but his body already reaches over it, and 8.1 is 0.6 past its far edge at 7.5.
    for (const Stop& s : {Stop{4.3f, first, 1, "inside the first sign"},
                          Stop{6.3f, second, 1, "inside both: the one entered last"},
                          Stop{8.1f, second, 1, "left the first: the second's text stays"},
                          Stop{10.1f, nullptr, -1, "left the second: fading out"}}) {
        WalkTo(s.x);
        if (s.showing) {
            EXPECT_EQ(window->ShowingSign(), s.showing) << s.what;
        }
        EXPECT_TRUE(window->object().activeSelf()) << s.what;
        // Only fading out or not is compared, because k drops from 1 to 0 once a fade in is
        // complete, which can happen during the longer walks.
        EXPECT_EQ(window->k == -1, s.k < 0) << s.what;
    }
    Seconds(0.6f);
    EXPECT_FALSE(window->object().activeSelf()) << "faded out over half a second";
}

TEST_F(TutorialSigns, TheWindowFadesInOverHalfASecondAndOutFromWhereItWas) {
    LoadSigns();
    WalkTo(4.3f);
    // 0.2 s of a half-second fade is an alpha near 0.4. The wide bounds below allow for the frames
    // already spent inside the sign during WalkTo.
    Frames(12); // 0.2 s in
    const float partial = window->Alpha();
    EXPECT_GT(partial, 0.2f);
    EXPECT_LT(partial, 0.8f);
    window->Hide();
    Frame();
    EXPECT_LT(window->Alpha(), partial) << "fades out from its current alpha";
    EXPECT_GT(window->Alpha(), 0);
    // The hero has not left the sign, so the test calls Show itself. The 0.55 s that follow would
    // complete the fade even from an alpha of zero.
    window->Show({0, -170}, {}, "tutorial_move", first);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(window->Alpha(), 1);
    EXPECT_EQ(window->k, 0);
}

TEST_F(TutorialSigns, TheTextNamesTheControlsOfTheInputInUse) {
    LoadSigns();
    WalkTo(4.3f);
    EXPECT_EQ(window->ShownKey(), "tutorial_move_keys") << "before any press: a desktop's keys";
    // The pad events below carry the same id, 77, in their which field.
    input->AttachVirtualPad(77);
    struct Case {
        SDL_Event press;
        const char* key;
    };
    SDL_Event pad{}, finger{}, key{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.which = 77;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = finger.tfinger.y = 0.5f;
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F1;
    // Each case expects another key than the one shown before it, starting from the keys text, so
    // a window that never updated would fail at once.
    for (const Case& c : {Case{pad, "tutorial_move_pad"}, Case{finger, "tutorial_move_touch"},
                          Case{key, "tutorial_move_keys"}}) {
        input->BeginFrame();
        input->HandleEvent(c.press);
        w.Frame(kFrame);
        EXPECT_EQ(window->ShownKey(), c.key) << "follows the input while shown";
    }
}

TEST_F(TutorialSigns, TheTextNamesTheKeysAndButtonsBoundNowInTheLanguageInUse) {
    LoadSigns();
    const int jump = input->ControlIndex("jump");
    ASSERT_GE(jump, 0);
    const SDL_Scancode k = SDL_SCANCODE_K;
    // Both bindings are replaced before the hero reaches the sign, so the very first text already
    // has to use them.
    input->SetKeys(jump, std::span<const SDL_Scancode>(&k, 1));
    const int rb = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    input->SetPads(jump, std::span<const int>(&rb, 1));
    WalkTo(6.3f); // the jump sign
    ASSERT_EQ(window->ShownKey(), "tutorial_jump_keys");
    const auto shown = [&] { return window->text.Get()->GetText()->text; };
    EXPECT_EQ(shown(), "Jump with K; hold it to jump higher") << "the key bound now, not the default";

    input->AttachVirtualPad(77);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.which = 77;
    // Y only switches the input in use to the pad. The text must still name RB, which is what jump
    // is bound to.
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    input->BeginFrame();
    input->HandleEvent(pad);
    w.Frame(kFrame);
    EXPECT_EQ(shown(), "Jump with RB; hold it to jump higher") << "the pad's button bound now";

    // No input event is sent here: a world frame alone has to bring the new language into the
    // shown text.
    DataManager::Localizator()->LoadText("ru", "en,ru", true);
    w.Frame(kFrame);
    EXPECT_EQ(shown(), "Прыжок — RB; удерживай, чтобы прыгнуть выше") << "follows the language, still filled";
    // The localizator is reached through a static call, so the language would otherwise carry over
    // into later tests. The check before this is an EXPECT, so this line runs even when it fails.
    DataManager::Localizator()->LoadText("en", "en,ru", true);
}

} // namespace
} // namespace game::testing
