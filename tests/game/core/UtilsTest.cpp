/*
 * Checks the game's small helpers: bit masks, clamping, time and number formatting, seconds
 * counted from a year's start, strict parsing of stamps, and swapping. Most tests run a table that
 * pairs inputs with exact results, with rows at the limits of the integer types, where sign,
 * overflow or wrap-around errors would show. The tests share no state and need no order. The
 * reading of the real clock is compared only with a lower bound, since its value changes from run
 * to run.
 */
#include "game/core/Utils.hpp"

#include <climits>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Utils, HasMaskTestsBitOfLayerModulo32) {
    // The layer wraps at 32, so 32 and -32 both test bit 0 and 63 tests bit 31. INT_MIN has only
    // bit 31 set, which makes layer 30 false.
    struct Case {
        int value, layer;
        bool expected;
    } cases[] = {{0b1010, 1, true},   {0b1010, 0, false},   {0b1010, 3, true}, {1, 32, true},
                 {INT_MIN, 31, true}, {INT_MIN, 30, false}, {1, -32, true},    {1 << 31 | 1, 63, true}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::HasMask(c.value, c.layer), c.expected) << c.value << " " << c.layer;
}

TEST(Utils, ClampKeepsValueInRange) {
    EXPECT_EQ(Utils::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Utils::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Utils::Clamp(2, 0, 3), 2);
}

TEST(Utils, FormatTimeTable) {
    // Hours appear only when they are above zero or forced: 3725 is 3600 + 2 * 60 + 5, hence
    // "1:02:05", while 65 stays "01:05". Without seconds the rest is cut, not rounded, so 3599
    // gives 59 minutes. A negative time shows as zero.
    struct Case {
        int seconds;
        bool showSeconds, forceHours;
        const char* expected;
    } cases[] = {{3725, true, false, "1:02:05"}, {65, true, false, "01:05"},
                 {59, false, true, "0:00"},      {0, true, false, "00:00"},
                 {600, true, true, "0:10:00"},   {36000, true, false, "10:00:00"},
                 {-5, true, false, "00:00"},     {3599, false, false, "59"}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::FormatTime(c.seconds, c.showSeconds, c.forceHours), c.expected) << c.seconds;
    // Fractions are cut off, so 65.9 formats as 65 seconds. A value too large for int is held at
    // INT_MAX: 2147483647 seconds are 596523 hours, 14 minutes and 7 seconds. NaN formats as zero.
    EXPECT_EQ(Utils::FormatTime(65.9f), "01:05");
    EXPECT_EQ(Utils::FormatTime(3725.5), "1:02:05");
    EXPECT_EQ(Utils::FormatTime(1e12), "596523:14:07");
    EXPECT_EQ(Utils::FormatTime(-1.0f), "00:00");
    EXPECT_EQ(Utils::FormatTime(std::numeric_limits<float>::quiet_NaN()), "00:00");
}

TEST(Utils, FormatNumberGroupsFromTheRightWithSignInFront) {
    // The sign is not counted as a digit, so -123456 becomes "-123,456" and -123 gets no separator
    // after its minus. INT64_MIN is listed because its magnitude does not fit in the signed type,
    // so simple negation would overflow.
    struct Case {
        std::int64_t number;
        const char* separator;
        const char* expected;
    } cases[] = {{1234567, ",", "1,234,567"},
                 {999, ",", "999"},
                 {0, ",", "0"},
                 {1000, " ", "1 000"},
                 {-1234, ",", "-1,234"},
                 {-123, ",", "-123"},
                 {-123456, ",", "-123,456"},
                 {100000, "", "100000"},
                 {INT64_MAX, ",", "9,223,372,036,854,775,807"},
                 {INT64_MIN, ",", "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::FormatNumber(c.number, c.separator), c.expected) << c.number;
    EXPECT_EQ(Utils::FormatNumber(INT_MIN, " "), "-2 147 483 648");
    EXPECT_EQ(Utils::FormatNumber(-1000, ","), "-1,000");
    // Other integer types pick the same formatting without casts.
    EXPECT_EQ(Utils::FormatNumber(std::uint16_t{65535}, ","), "65,535");
    EXPECT_EQ(Utils::FormatNumber(180u, ","), "180");
    // This value is above INT64_MAX, so a path through the signed type would print it as negative.
    EXPECT_EQ(Utils::FormatNumber(UINT64_MAX, ","), "18,446,744,073,709,551,615");
    EXPECT_EQ(Utils::FormatNumber(-1234567890123LL, " "), "-1 234 567 890 123");
    // An 8-bit integer is a character type to streams; it must come out as a number here.
    EXPECT_EQ(Utils::FormatNumber(std::int8_t{-128}, ","), "-128");
}

// Builds a std::tm from ordinary calendar numbers. The struct counts years from 1900 and months
// from 0, so January 2018 is stored as 118 and 0.
std::tm Civil(int y, int mon, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mon - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

TEST(Utils, SecondsSinceYearCountsFromFirstOfJanuaryOneOhOneOhOne) {
    // Counting starts at 01:01:01 on the first of January, not at midnight. So 02:02:02 on that
    // day is 3600 + 60 + 1 = 3661 seconds, and the same clock time a day later is exactly 86400.
    // The year 3000 row needs more than 32 bits.
    struct Case {
        std::tm date;
        std::uint64_t expected;
    } cases[] = {
        {Civil(2018, 1, 1, 1, 1, 2), 1},
        {Civil(2018, 1, 2, 1, 1, 1), 86400},
        {Civil(2019, 1, 1, 1, 1, 1), 365ull * 86400},
        {Civil(2020, 3, 1, 1, 1, 1), (365ull * 2 + 31 + 29) * 86400}, // 2020 is a leap year
        {Civil(2018, 1, 1, 2, 2, 2), 3661},
        {Civil(3000, 1, 1, 1, 1, 1), 30988915200ull},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::SecondsSinceYear(2018, c.date), c.expected);
}

TEST(Utils, ClockBeforeTheEpochGivesOneNotAWrappedNumber) {
    // At the starting moment the difference is 0, yet the result is 1, the same as one second
    // later. Earlier dates also give 1, so the unsigned result cannot wrap to a huge number.
    EXPECT_EQ(Utils::SecondsSinceYear(2018, Civil(2018, 1, 1, 1, 1, 1)), 1u);
    EXPECT_EQ(Utils::SecondsSinceYear(2018, Civil(2017, 12, 31, 23, 0, 0)), 1u);
    EXPECT_EQ(Utils::SecondsSinceYear(2018, Civil(1970, 1, 1, 0, 0, 0)), 1u);
    EXPECT_GE(Utils::secondsSince(), 1u);
}

TEST(Utils, ParseStampReadsOnlyPlainDecimal) {
    // The whole text must be digits: a sign, a space on either side, a hex prefix or a trailing
    // letter rejects it instead of yielding a partial number. The largest 64-bit value parses, and
    // one more gives nullopt rather than wrapping.
    struct Case {
        const char* text;
        std::optional<std::uint64_t> expected;
    } cases[] = {{"123", 123},
                 {"0", 0},
                 {"18446744073709551615", UINT64_MAX},
                 {"", std::nullopt},
                 {"-1", std::nullopt},
                 {"+1", std::nullopt},
                 {" 1", std::nullopt},
                 {"1 ", std::nullopt},
                 {"1a", std::nullopt},
                 {"0x10", std::nullopt},
                 {"18446744073709551616", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::ParseStamp(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Utils, SwapExchanges) {
    int a = 1, b = 2;
    Utils::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

} // namespace
} // namespace game
