// The shop's tabs as a player meets them (a ToggleGroup of ToggleButtons): a tap on another tab
// selects it, shows its look and runs the change once; a tap on the selected tab only plays the
// button sound; selecting quietly (SetToggled) changes the look and runs nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/shop/ShopSection.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/ToggleButton.hpp"
#include "game/ui/ToggleGroup.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIWindowShop.hpp"
#include "tests/SilentWav.hpp"
#include "tests/game/ui/UiFixture.hpp"

namespace game {
namespace {

class ShopTabs : public testing::UiFixture {
protected:
    // The base fixture runs first because the click file is written into the temporary folder it
    // makes. The Sounds object has to exist before its lists can be filled, so that is asserted
    // before the first use of the instance.
    void SetUp() override {
        UiFixture::SetUp();
        engine::test::WriteSilentWav(dir / "click.wav", 1);
        ASSERT_NE(Sounds::Ensure(), nullptr);
        // Only the button click gets a clip. The window lists are emptied so that opening the shop
        // adds no window sound that could be taken for a tap's.
        Sounds::instance->buttonClick = {Sound{engine::AssetRef<engine::AudioClip>((dir / "click.wav").string())}};
        Sounds::instance->windowOpen = {};
        Sounds::instance->windowClose = {};
        SoundPlayer::Initialize(false);
        ASSERT_NE(SoundPlayer::instance, nullptr);
    }
    /// Taps the tab; true when the button sound played.
    bool Tap(const std::string& tab) {
        // The effects source is stopped before the tap and counted straight after it, with no
        // frame between, so that a count above zero belongs to this tap and not to an earlier one.
        engine::AudioSource* effects = SoundPlayer::instance->soundSource;
        effects->Stop();
        EXPECT_TRUE(engine::UiSystem::Of(*world).ClickByName(tab)) << tab;
        return effects->OneShotCount() > 0;
    }
};

TEST_F(ShopTabs, AnotherTabChangesOnceTheSelectedOneOnlySoundsAndAQuietSelectionRunsNothing) {
    world->Instantiate(engine::TemplateRef{"templates/ui/windows/map_windows.json"});
    Frames(1);
    UIManager::Instance->OpenStoreSection("characters");
    Seconds(1);
    auto* shop = dynamic_cast<UIWindowShop*>(UIManager::Instance->FindWindow("shop"));
    ASSERT_NE(shop, nullptr);
    ToggleGroup* group = shop->tagGroup.Get();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->buttons.size(), 3u);
    int changes = 0, last = -1;
    // Set once the shop is open, so a selection made while opening is not counted. The shop does
    // not depend on this handler: its section is still expected to follow the tap below.
    group->onValueChangedHandler = [&](int id) {
        ++changes;
        last = id;
    };
    auto look = [&](int i) {
        ToggleButton* b = group->buttons[static_cast<size_t>(i)].Get();
        // A button may name its picture; without one, the Image on the button's own object is
        // read.
        engine::Image* image = b->image.Get() ? b->image.Get() : b->GetComponent<engine::Image>();
        return std::string(image->sprite.path);
    };
    const std::string selected = group->buttons[0]->selectedImage.path, normal = group->buttons[0]->normalImage.path;
    // If both looks had the same path, the comparisons below would pass whatever was selected.
    ASSERT_NE(selected, normal);
    EXPECT_EQ(look(0), selected);
    EXPECT_EQ(look(1), normal);

    EXPECT_TRUE(Tap("Tab1"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(group->selectedId, 1);
    EXPECT_TRUE(group->buttons[1]->Selected());
    EXPECT_FALSE(group->buttons[0]->Selected());
    EXPECT_EQ(look(1), selected);
    EXPECT_EQ(look(0), normal);
    ASSERT_NE(shop->CurrentSection(), nullptr);
    EXPECT_EQ(shop->CurrentSection(), shop->sections[1].Get()) << "the shop's own change ran too";

    EXPECT_TRUE(Tap("Tab1")) << "the selected tab still sounds";
    EXPECT_EQ(changes, 1) << "and runs no change";
    EXPECT_EQ(group->selectedId, 1);

    // Tab 1 is selected here, so a move to 2 must change selectedId and both looks while the count
    // stays at 1.
    group->SetToggled(2);
    EXPECT_EQ(changes, 1) << "a quiet selection runs no change";
    EXPECT_EQ(group->selectedId, 2);
    EXPECT_EQ(look(2), selected);
    EXPECT_EQ(look(1), normal);
}

} // namespace
} // namespace game
