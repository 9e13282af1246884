// A cinematic as the player meets it: the pictures come one after another with their captions,
// fading in and out, growing and turning; a tap goes on to the next picture (on the last one it
// fades out first), the skip button leaves at once, and at the end the next scene opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/SceneTransit.hpp"
#include "game/map/Cinematic.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

// Plays cinematics built from their templates in the startup fixture's world and reads the
// picture, caption, opacity and scale after measured stretches of time. Tests create one through
// Make, move time on with Seconds and press buttons by name through Click. A cinematic's end shows
// in two places: SceneTransit holds the name of the destination, while the scene actually opened
// is the relay, stubbed in SetUp, so the tests check both.
class CinematicTest : public testing::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        stubScenes.insert(SceneTransit::kSceneName);
        Wire();
        DataManager::Initialize(Configuration::LoadAsset());
    }
    /// The first-launch cinematic: four pictures of 5 s, fades of 1 s, then "1.GreenForest".
    Cinematic* Make(const char* tmpl = "templates/map/cinematics/cinematic1.json") {
        // One frame runs before the component is handed out, so the first picture is already up
        // when a test looks. That frame is also part of the first picture's time, which the
        // tolerances on opacity allow for.
        engine::Object* o = world->Instantiate(engine::TemplateRef{tmpl});
        Frames(1);
        return o ? o->GetComponent<Cinematic>() : nullptr;
    }
    // Adding a half before the cast rounds to the nearest frame; plain truncation could lose one
    // when a product such as 0.55 * 60 falls just under 33.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    void Click(const char* button) {
        engine::Object* o = world->FindByName(button);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on without the click.
        ASSERT_NE(o, nullptr) << button;
        o->GetComponent<engine::Button>()->Click();
    }
    std::string Picture(Cinematic* c) {
        engine::Sprite* s = c->image->GetSprite();
        // An empty path makes a missing picture fail the comparison instead of crashing the test.
        return s ? s->Path() : "";
    }
    std::string Caption(Cinematic* c) { return c->caption->key; }
    bool Opened(const std::string& scene) const {
        return std::find(opened.begin(), opened.end(), scene) != opened.end();
    }
};

TEST_F(CinematicTest, EachPictureFadesInHoldsAndFadesOutWithItsCaptionThenTheNextSceneOpens) {
    Cinematic* c = Make();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->sprites.size(), 4u);
    // Each pass lasts 5 s, one picture's whole turn: samples fall at 0.5 s (half faded in), 2.5 s
    // (full) and 4.5 s (half faded out), and the last half second brings up the next picture.
    // Changing one wait shifts every later pass.
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c->Index(), k);
        EXPECT_NE(Picture(c).find("cinematic1_" + std::to_string(k)), std::string::npos) << Picture(c);
        EXPECT_EQ(Caption(c), "cinematic1_" + std::to_string(k));
        Seconds(0.5f);
        EXPECT_NEAR(c->Alpha(), 0.5f, 0.05f) << "fading in";
        Seconds(2);
        EXPECT_FLOAT_EQ(c->Alpha(), 1);
        EXPECT_NEAR(c->image->color.a, 1, 1e-4f);
        // Taken 2.5 s in, a scale near 1.05 means growth of about 0.02 a second.
        const float scale = c->image->object().LocalScale().x;
        EXPECT_GT(scale, 1.04f) << "growing";
        EXPECT_LT(scale, 1.06f);
        Seconds(2);
        EXPECT_NEAR(c->Alpha(), 0.5f, 0.05f) << "fading out";
        EXPECT_FALSE(c->Ended());
        Seconds(0.5f);
    }
    Frames(2);
    EXPECT_EQ(SceneTransit::SceneName(), "1.GreenForest");
    EXPECT_TRUE(Opened(SceneTransit::kSceneName)) << "through the relay; the cinematic's scene is gone";
}

TEST_F(CinematicTest, ATapDuringAFadeInShowsTheNextPictureAtOnceFullyTransparent) {
    Cinematic* c = Make();
    Seconds(0.4f);
    ASSERT_GT(c->Alpha(), 0.3f);
    Click("Picture");
    // No frame runs between the click and these checks, so the change of picture, caption, opacity
    // and scale has to happen inside the click itself.
    EXPECT_EQ(c->Index(), 2);
    EXPECT_EQ(Caption(c), "cinematic1_2");
    EXPECT_LT(c->Alpha(), 0.02f);
    EXPECT_FLOAT_EQ(c->image->object().LocalScale().x, 1);
    Seconds(0.5f);
    EXPECT_NEAR(c->Alpha(), 0.5f, 0.05f) << "and fades in from the start";
}

TEST_F(CinematicTest, ATapOnTheLastPictureFadesItOutFromWhereItWasThenOpensTheNextScene) {
    Cinematic* c = Make();
    // Three taps, each 0.2 s into a fade-in, lead from picture 1 to picture 4.
    for (int i = 0; i < 3; ++i) {
        Seconds(0.2f);
        Click("Picture");
    }
    ASSERT_EQ(c->Index(), 4);
    Seconds(0.6f);
    const float from = c->Alpha();
    ASSERT_NEAR(from, 0.6f, 0.05f);
    Click("Picture");
    Seconds(0.5f);
    // The fade-out takes its full second from whatever opacity it starts at: from 0.6, half a
    // second leaves 0.3. Falling at the usual rate of 1 a second would leave 0.1, outside the
    // tolerance.
    EXPECT_NEAR(c->Alpha(), from / 2, 0.05f);
    // A tap while it fades changes nothing.
    Click("Picture");
    EXPECT_EQ(c->Index(), 4);
    EXPECT_NEAR(c->Alpha(), from / 2, 0.05f);
    EXPECT_FALSE(Opened(SceneTransit::kSceneName));
    // Together with the earlier half second this makes 1.05 s, just past the fade. Had the second
    // tap restarted it, the scene would not be open yet.
    Seconds(0.55f);
    EXPECT_EQ(SceneTransit::SceneName(), "1.GreenForest");
    EXPECT_TRUE(Opened(SceneTransit::kSceneName));
}

TEST_F(CinematicTest, SkipLeavesAtOnceForTheNextScene) {
    Cinematic* c = Make("templates/map/cinematics/cinematic3.json");
    Seconds(1);
    Click("ButtonSkip");
    // The end is marked within the click; the scene is checked only after one more frame.
    EXPECT_TRUE(c->Ended());
    Frames(1);
    EXPECT_EQ(SceneTransit::SceneName(), "3.Winterland");
    EXPECT_TRUE(Opened(SceneTransit::kSceneName));
}

TEST_F(CinematicTest, APictureTurnsByDegreesPerSecondWhateverTheFrameRate) {
    // 1.5 s of the first picture at 30, 60 and 144 frames a second: the same turn.
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/map/cinematics/cinematic2.json"});
        Cinematic* c = o->GetComponent<Cinematic>();
        // A frame of zero length starts the component without using up any of the measured 1.5 s.
        world->Frame(0); // started, the first picture up
        // Gives 45, 90 and 216 frames. A turn applied per frame instead of per second would differ
        // almost fivefold between the first and the last.
        const int frames = static_cast<int>(1.5f * fps + 0.5f);
        for (int i = 0; i < frames; ++i) world->Frame(1 / fps);
        EXPECT_NEAR(c->image->object().LocalRotation(), c->torque * 1.5f, 0.02f) << fps << " frames a second";
        world->Destroy(o);
        Frames(1);
    }
}

TEST_F(CinematicTest, ACinematicWithoutPicturesOpensItsNextSceneAtOnce) {
    engine::Object* o = world->CreateObject("Empty");
    auto* c = o->AddComponent<Cinematic>();
    // Set before the first frame, since that frame alone must carry the cinematic to its end. No
    // picture or caption is assigned either, so that path has to work without them.
    c->nextSceneName = "2.SandyDesert";
    Frames(1);
    EXPECT_EQ(SceneTransit::SceneName(), "2.SandyDesert");
    EXPECT_TRUE(Opened(SceneTransit::kSceneName));
}

TEST_F(CinematicTest, EveryPremiereHasAScenePicturesAndACaptionForEachInBothLanguages) {
    const Configuration config = Configuration::LoadAsset();
    Localizator* texts = DataManager::Localizator();
    ASSERT_NE(texts, nullptr);
    for (const CinematicPremiere& p : config.cinematics) {
        SCOPED_TRACE(p.sceneName);
        EXPECT_FALSE(engine::FindSceneFile(p.sceneName).empty());
        // The template's number is what follows "Cinematic" in the scene's name, so "Cinematic3"
        // gives cinematic3.json. A name shorter than that word would make substr throw.
        std::string n = p.sceneName.substr(std::string("Cinematic").size());
        engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/map/cinematics/cinematic" + n + ".json"});
        Cinematic* c = o->GetComponent<Cinematic>();
        EXPECT_GE(c->sprites.size(), 3u);
        EXPECT_EQ(c->captions.size(), c->sprites.size());
        for (const char* lang : {"en", "ru"}) {
            texts->LoadText(lang, "en,ru");
            // Checked first, so that the keys below are not looked up in another language's texts.
            ASSERT_EQ(texts->Language(), lang);
            for (const std::string& key : c->captions) EXPECT_TRUE(texts->Has(key)) << lang << " " << key;
        }
        // A premiere after a world's last level leads to the next world's map.
        if (p.world > 0) {
            // For a premiere with world 2, the next scene must be the map of world 3.
            EXPECT_EQ(c->nextSceneName, config.WorldMapSceneName(p.world + 1));
        }
        world->Destroy(o);
    }
    // The loop ends on Russian, so English is loaded again for whatever uses these texts next.
    texts->LoadText("en", "en,ru");
}

} // namespace
} // namespace game
