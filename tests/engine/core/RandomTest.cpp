/*
 * Checks the engine's random numbers for repeatability, range limits and spread. The generator is
 * static state shared by all callers, so a test that needs a fixed sequence seeds it first and
 * each draw then moves it on. Adding, removing or reordering draws within a test therefore changes
 * every later value in it. The statistical checks use enough draws that their bounds hold with a
 * wide margin.
 */
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Random;

// Three kinds of draw are interleaved so that a helper which kept leftovers between calls, or took
// its numbers from elsewhere, would break the repeat after seeding.
std::vector<float> Draws(std::uint32_t seed) {
    Random::Seed(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-0.6f, 0.6f));
        out.push_back(Random::InsideUnitCircle().x);
    }
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    EXPECT_EQ(Draws(1), Draws(1));
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(1), Draws(2));
}

TEST(RandomTest, SequenceIsFixedForSeedOne) {
    // mt19937 is specified to the bit: its first draw from seed 1 is 1791095845.
    Random::Seed(1);
    EXPECT_EQ(Random::Next(), 1791095845u);
}

TEST(RandomTest, IntRangeIsHalfOpenAndCoversEveryValue) {
    Random::Seed(7);
    struct Case {
        int a, b;
    };
    // With at most seven values and 2000 draws, the chance of missing one is negligible, so the
    // set size proves that each value can occur and that b does not.
    for (Case c : {Case{0, 2}, Case{-3, 4}, Case{10, 11}, Case{0, 6}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.b - c.a)) << c.a << ".." << c.b;
    }
    // An empty or reversed range has nothing to choose from and yields its first argument instead
    // of failing or dividing by zero.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range is 4294967295, more than an int can hold, so b - a computed in int
    // would overflow.
    int extreme = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(extreme, std::numeric_limits<int>::max());
}

TEST(RandomTest, FloatRangeIsClosedAndSpreadOut) {
    Random::Seed(3);
    struct Case {
        float a, b;
    };
    for (Case c : {Case{-0.6f, 0.6f}, Case{-1, 1}, Case{2, 2}, Case{1, -1}}) {
        float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        // Starting each extreme at the opposite end makes the first draw replace both.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 5000; ++i) {
            float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // Draws must come within 1% of each end, so below -0.588 for the first case. The added
        // 1e-6 lets the zero-width case {2, 2} satisfy a strict comparison.
        EXPECT_LT(seenLo, lo + (hi - lo) * 0.01f + 1e-6f);
        EXPECT_GT(seenHi, hi - (hi - lo) * 0.01f - 1e-6f);
    }
}

TEST(RandomTest, ValueReachesBothEnds) {
    Random::Seed(3);
    // Both ends come out: the fraction has 2^24 + 1 equally likely values including 0 and 1.
    bool sawZero = false, sawOne = false;
    // Each end has a chance of about 1 in 16.8 million per draw, so this many draws would meet it
    // about 12 times on average. The loop stops as soon as both have been seen.
    for (int i = 0; i < 200'000'000 && !(sawZero && sawOne); ++i) {
        float v = Random::Value();
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(RandomTest, InsideUnitCircleStaysInsideAndFillsIt) {
    Random::Seed(5);
    int inner = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        engine::Vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.SqrLength(), 1.0f + 1e-6f);
        // The squared length is compared with 0.5 * 0.5. Drawing the radius itself uniformly would
        // put half of the points in here instead of a quarter.
        if (p.SqrLength() < 0.25f) ++inner;
    }
    // A uniform spread puts a quarter of the points within radius 0.5.
    EXPECT_NEAR(static_cast<double>(inner) / draws, 0.25, 0.02);
}

TEST(RandomTest, ElementPicksEveryElementAndRefusesEmpty) {
    Random::Seed(9);
    std::array<int, 4> items{10, 20, 30, 40};
    std::set<int> seen;
    for (int i = 0; i < 400; ++i)
        seen.insert(Random::Element(items));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));

    // Works on vectors, const containers, spans and plain arrays, and hands back a reference.
    std::vector<int> list{1, 1, 1};
    // The sum becomes 5 + 1 + 1 = 7 whichever element is picked, but only if the assignment
    // reaches the list and not a copy.
    Random::Element(list) = 5;
    EXPECT_EQ(list[0] + list[1] + list[2], 7);
    const std::vector<std::string> names{"a", "b"};
    const std::string& name = Random::Element(names);
    // Comparing addresses shows that the const overload also returns the element itself; equal
    // text would not prove that.
    EXPECT_TRUE(&name == &names[0] || &name == &names[1]);
    int plain[] = {3, 3};
    EXPECT_EQ(Random::Element(std::span<int>(plain)), 3);
    EXPECT_EQ(Random::Element(plain), 3);

    // There is no element to refer to, so the call must throw before it indexes anything.
    EXPECT_THROW(Random::Element(std::span<int>()), std::out_of_range);
    std::vector<int> empty;
    EXPECT_THROW(Random::Element(empty), std::out_of_range);
}

} // namespace
