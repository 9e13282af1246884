// The scene relay: the caller's target opens through the relay scene, an empty target starts the
// game over from "Boot", and the target stays as it was set.
#include "game/core/SceneTransit.hpp"

#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "engine/ui/Text.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

class SceneTransitTest : public testing::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        stubScenes.insert("2-5");
        engine::RegisterTiledScenes(*world);
    }
    /// The scene names seen at the end of each frame, without repeats.
    std::vector<std::string> Watch(int frames) {
        // Only neighbouring repeats are dropped: a scene that lasts three frames is listed once,
        // but one that comes back later is listed again. This makes the result the order of
        // scenes, independent of how long each stayed.
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            world->Frame(1.0f / 60.0f);
            if (seen.empty() || seen.back() != world->ActiveSceneName())
                seen.push_back(world->ActiveSceneName());
            // The label exists only while the relay scene does, so its text is copied out here for
            // the test to compare after the relay is gone.
            if (auto* t = world->FindObjectOfType<SceneTransit>(); t && t->version)
                versionShown = t->version->text;
        }
        return seen;
    }
    std::string versionShown;
};

TEST_F(SceneTransitTest, OpensTheRelayThenTheTarget) {
    world->LoadSceneNow("1.GreenForest");
    SceneTransit::LoadScene("2-5");
    EXPECT_EQ(world->ActiveSceneName(), "1.GreenForest")
        << "the relay replaces the scene at the end of the frame";
    EXPECT_EQ(Watch(5), (std::vector<std::string>{"SceneTransit", "2-5"}));
    EXPECT_EQ(versionShown, engine::Application::Version());
    EXPECT_EQ(SceneTransit::SceneName(), "2-5") << "never cleared";
}

TEST_F(SceneTransitTest, RelayShowsForAtLeastOneFrame) {
    SceneTransit::LoadScene("2-5");
    world->Frame(1.0f / 60.0f);
    ASSERT_EQ(world->ActiveSceneName(), "SceneTransit");
    // This is the second frame that ends in the relay; the target has not opened yet and follows
    // within the next two frames.
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(world->ActiveSceneName(), "SceneTransit") << "the background load shows the relay first";
    EXPECT_TRUE(opened.empty());
    Watch(2);
    EXPECT_EQ(opened, std::vector<std::string>{"2-5"});
}

TEST_F(SceneTransitTest, EmptyTargetLoadsBoot) {
    SceneTransit::SetSceneName("");
    // Enters the relay directly instead of through LoadScene, so that it starts with an empty
    // target.
    world->LoadSceneNow("SceneTransit");
    Watch(4);
    EXPECT_EQ(opened, std::vector<std::string>{"Boot"});
    // The fallback is written back: the target reads "Boot" afterwards, not the empty string that
    // was set.
    EXPECT_EQ(SceneTransit::SceneName(), "Boot");
}

TEST_F(SceneTransitTest, ALevelThatDoesNotExistLeadsToTheMapNotToAnError) {
    SceneTransit::LoadScene("9-9");
    // The missing level must not throw out of the frame loop, and either of two existing scenes is
    // accepted as the place to land.
    EXPECT_NO_THROW(Watch(5));
    const std::string& now = world->ActiveSceneName();
    EXPECT_TRUE(now == "1.GreenForest" || now == "Boot") << now;
}

TEST_F(SceneTransitTest, RelayAgainGoesToTheNewTarget) {
    SceneTransit::LoadScene("2-5");
    Watch(4);
    SceneTransit::LoadScene("3.Winterland");
    EXPECT_EQ(Watch(4), (std::vector<std::string>{"SceneTransit", "3.Winterland"}));
    // The list holds the targets of both trips in order and leaves out the relay itself.
    EXPECT_EQ(opened, (std::vector<std::string>{"2-5", "3.Winterland"}));
}

} // namespace
} // namespace game
