// The wire format's fields and numbers, as both the service and the game's stand-in read them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "wire/BoardWire.hpp"

namespace wire {
namespace {

TEST(BoardWire, SplitKeepsEveryFieldEmptyOnesToo) {
    using Fields = std::vector<std::string_view>;
    EXPECT_EQ(Split("code/add/ann/12", '/'), (Fields{"code", "add", "ann", "12"}));
    EXPECT_EQ(Split("", '/'), (Fields{""}));
    EXPECT_EQ(Split("a//b/", '/'), (Fields{"a", "", "b", ""}));
    EXPECT_EQ(Split("ann|12\nbob|7", '\n'), (Fields{"ann|12", "bob|7"}));
}

TEST(BoardWire, ParseDecimalTakesOnlyAWholeNumberInRange) {
    struct Case {
        std::string_view text;
        size_t maxChars;
        bool ok;
        std::int64_t value;
    };
    constexpr size_t kAny = std::string_view::npos;
    const Case cases[] = {
        {"0", kAny, true, 0},
        {"12", kAny, true, 12},
        {"-5", kAny, true, -5},
        {"9223372036854775807", kAny, true, INT64_MAX},
        {"9223372036854775808", kAny, false, 0}, // one past the range
        {"", kAny, false, 0},
        {"12a", kAny, false, 0},
        {" 12", kAny, false, 0},
        {"+12", kAny, false, 0},
        {"1.5", kAny, false, 0},
        {"000000000000000000001", kAny, true, 1},
        {"000000000000000000001", 20, false, 0}, // 21 characters
        {"-9223372036854775808", 20, true, INT64_MIN},
    };
    for (const Case& c : cases) {
        std::int64_t value = 0;
        EXPECT_EQ(ParseDecimal(c.text, value, c.maxChars), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
    int small = 0;
    EXPECT_FALSE(ParseDecimal("99999999999", small)) << "out of an int's range";
}

TEST(BoardWire, UnhexReadsTheDigitsOfAnEscapeOnly) {
    EXPECT_EQ(Unhex('0'), 0);
    EXPECT_EQ(Unhex('9'), 9);
    EXPECT_EQ(Unhex('a'), 10);
    EXPECT_EQ(Unhex('F'), 15);
    for (char c : {'g', 'G', '%', ' ', '/', '\0'})
        EXPECT_EQ(Unhex(c), -1) << int(c);
}

} // namespace
} // namespace wire
