/*
 * Tables of inputs and expected texts pin down how floats are written and how text is
 * percent-escaped for URLs. One test also parses the float texts back, so nothing may be lost on
 * the way.
 */
#include "engine/core/TextFormat.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>

namespace {

TEST(TextFormatTest, FloatToTextIsTheShortestRoundTrip) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.5f, "0.5"},    {37, "37"},
                          {0, "0"},         {-1.25f, "-1.25"},
                          {0.1f, "0.1"},    {3.0e-7f, "3e-07"},
                          {12.5f, "12.5"},  {9.8f, "9.8"},
                          {1e20f, "1e+20"}, {std::numeric_limits<float>::infinity(), "inf"}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::FloatToText(c.value), c.text) << c.text;
}

// These values have no short exact decimal or sit at the ends of the float range, down to the
// smallest denormal.
TEST(TextFormatTest, FloatToTextReadsBackTheSameFloat) {
    for (float v : {0.1f, 1.0f / 3, 123456.789f, -7.000001f, 1e-38f, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min()}) {
        std::string text = engine::FloatToText(v);
        float back = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(error, std::errc{}) << text;
        // The bytes are compared, so even a last-bit difference or a lost sign of zero fails.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
    }
}

TEST(TextFormatTest, UrlEscape) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"user42", "user42"},
        {"A-Z_a.z~09", "A-Z_a.z~09"},
        {"john smith", "john%20smith"},
        {"a/b?c=d&e#f", "a%2Fb%3Fc%3Dd%26e%23f"},
        {"100%+", "100%25%2B"},
        {"Жук", "%D0%96%D1%83%D0%BA"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::UrlEscape(c.text), c.escaped) << c.text;
    // The length is given because a plain C string would end at the zero byte, leaving just "a".
    EXPECT_EQ(engine::UrlEscape(std::string_view("a\0b", 3)), "a%00b");
}

} // namespace
