// The saved game's notices: shown on their strip the frame after they happen, in any scene, also
// while game time stands still, one after another, then hidden.
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/ui/StoreNotice.hpp"
#include "tests/game/ui/UiFixture.hpp"

namespace game {
namespace {

class StoreNoticeTest : public testing::UiFixture {};

TEST_F(StoreNoticeTest, EachNoticeShowsAtOnceInTurnThenTheStripHides) {
    engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/ui/store_notice.json"});
    ASSERT_NE(o, nullptr);
    auto* notice = o->GetComponent<StoreNotice>();
    ASSERT_NE(notice, nullptr);
    engine::Object* strip = o->Find("Strip");
    ASSERT_NE(strip, nullptr);
    Frames(2);
    EXPECT_FALSE(strip->activeSelf()) << "hidden while all is well";

    engine::Time::SetScale(0); // a finished level: the notice still comes and goes
    DataManager::AddStoreNotice("could not save the game: /d/cloud/profile.tmp1: fsync: Input/output error");
    DataManager::AddStoreNotice("second");
    Frames(1);
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_NE(notice->Shown().find("fsync: Input/output error"), std::string::npos) << notice->Shown();
    EXPECT_NE(o->Find("Strip/Line")->GetComponent<engine::Text>()->text.find("/d/cloud/profile"), std::string::npos);
    Seconds(notice->secondsShown + 0.1f);
    EXPECT_NE(notice->Shown().find("second"), std::string::npos) << notice->Shown();
    Seconds(notice->secondsShown + 0.1f);
    EXPECT_FALSE(strip->activeSelf());
    EXPECT_TRUE(notice->Shown().empty());
}

} // namespace
} // namespace game
