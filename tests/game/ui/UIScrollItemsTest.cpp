// Band culling of a long static scroll view: as the content scrolls, the rows outside the band are
// hidden and those coming back into it shown again, whole rows (UIScrollItems) or a row's picture
// and its inner objects (UIScrollItems2, which leaves the row itself active).
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/UIScrollItems.hpp"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Five rows 100 apart under a content object, shown in the band [-250, 50].
template <class Culling> class ScrollBand : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::Object* content = world.CreateObject("Content", canvas);
        contentRect = content->AddComponent<engine::RectTransform>();
        for (int i = 0; i < 5; ++i) {
            engine::Object* row = world.CreateObject("Row", content);
            row->AddComponent<engine::RectTransform>()->anchoredPosition = {0, -100.0f * float(i)};
            images.push_back(row->AddComponent<engine::Image>());
            engine::Object* label = world.CreateObject("Label", row);
            label->AddComponent<engine::RectTransform>();
            labels.push_back(label);
            rows.push_back(row);
        }
        culling = content->AddComponent<Culling>();
        culling->boundTop = 50;
        culling->boundBottom = -250;
        world.Frame(kFrame);
    }
    void ScrollTo(float y) {
        contentRect->anchoredPosition.y = y;
        world.Frame(kFrame);
    }
    // Which rows show, as this kind of culling shows them.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (size_t i = 0; i < rows.size(); ++i)
            out.push_back(std::is_same_v<Culling, UIScrollItems> ? rows[i]->activeSelf() : images[i]->enabled());
        return out;
    }

    engine::World world;
    engine::RectTransform* contentRect = nullptr;
    std::vector<engine::Object*> rows, labels;
    std::vector<engine::Image*> images;
    Culling* culling = nullptr;
};

using Kinds = ::testing::Types<UIScrollItems, UIScrollItems2>;
TYPED_TEST_SUITE(ScrollBand, Kinds);

TYPED_TEST(ScrollBand, RowsOutsideTheBandHideAndComeBackAsTheContentScrolls) {
    struct Case {
        float y;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {0, {true, true, true, false, false}},     // rows at 0, -100, -200 are in
        {160, {false, false, true, true, true}},   // scrolled up: the first two left through the top
        {50, {true, true, true, true, false}},     // the edges count as inside
        {1000, {false, false, false, false, false}},
        {0, {true, true, true, false, false}},     // and back again
    };
    for (const Case& c : cases) {
        this->ScrollTo(c.y);
        EXPECT_EQ(this->Shown(), c.shown) << "content at " << c.y;
    }
}

TYPED_TEST(ScrollBand, TheSecondKindKeepsTheRowActiveAndHidesItsInsides) {
    this->ScrollTo(1000);
    for (size_t i = 0; i < this->rows.size(); ++i) {
        if constexpr (std::is_same_v<TypeParam, UIScrollItems2>) {
            EXPECT_TRUE(this->rows[i]->activeSelf()) << i;
            EXPECT_FALSE(this->labels[i]->activeSelf()) << i;
        } else {
            EXPECT_FALSE(this->rows[i]->activeSelf()) << i;
        }
    }
    this->ScrollTo(0);
    EXPECT_TRUE(this->labels[0]->activeInHierarchy());
    EXPECT_FALSE(this->labels[4]->activeInHierarchy());
}

TYPED_TEST(ScrollBand, ARowDestroyedOrAddedLaterIsHandled) {
    this->world.Destroy(this->rows[1]); // the frame that destroys it still culls the others
    this->ScrollTo(150);
    constexpr bool whole = std::is_same_v<TypeParam, UIScrollItems>;
    EXPECT_TRUE(whole ? this->rows[4]->activeSelf() : this->images[4]->enabled()) << "the rows left are still culled";
    EXPECT_FALSE(whole ? this->rows[0]->activeSelf() : this->images[0]->enabled());
    engine::Object* late = this->world.CreateObject("Late", &this->contentRect->object());
    late->AddComponent<engine::RectTransform>()->anchoredPosition = {0, -900};
    late->AddComponent<engine::Image>();
    this->ScrollTo(0);
    const bool lateShown = std::is_same_v<TypeParam, UIScrollItems> ? late->activeSelf()
                                                                     : late->GetComponent<engine::Image>()->enabled();
    EXPECT_FALSE(lateShown) << "a row added below the band is hidden";
}

} // namespace
} // namespace game
