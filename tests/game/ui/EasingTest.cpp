// Back easing: ends pinned at 0 and 1, back-in dips below 0 first, back-out overshoots past 1; the
// lerp is not clamped.
#include "game/ui/Easing.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(EasingTest, BackEasingEndsAndOvershoot) {
    for (bool in : {true, false}) {
        EXPECT_NEAR(Easing::BackInOrOut(0, in), 0, 1e-6) << in;
        EXPECT_NEAR(Easing::BackInOrOut(1, in), 1, 1e-6) << in;
    }
    EXPECT_LT(Easing::BackInOrOut(0.3f, true), 0) << "back-in dips first";
    EXPECT_GT(Easing::BackInOrOut(0.7f, false), 1) << "back-out rises above 1";
    // The usual overshoot of 10% at its peak.
    EXPECT_NEAR(Easing::BackInOrOut(0.5f, false), 1.0876975f, 1e-5);
}

TEST(EasingTest, LerpIsUnclamped) {
    EXPECT_FLOAT_EQ(Easing::Lerp(0.5f, 1, 1.1f), 1.05f);
    EXPECT_FLOAT_EQ(Easing::Lerp(2, 4, -0.5f), 1);
    EXPECT_FLOAT_EQ(Easing::Lerp(2, 4, 0.25f), 2.5f);
}

} // namespace
} // namespace game
