/*
 * Checks the Base64 codec in both directions, with known pairs and with binary data of several
 * lengths, and checks that decoding malformed text gives an empty optional.
 */
#include "game/core/Base64.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Base64, KnownVectors) {
    // The last pair has bytes above 127: 0xff 0xfe splits into the six-bit values 63, 63 and 56,
    // hence "//4" and one pad.
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xff\xfe", "//4="}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), plain);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    // 37 leaves remainder 1 when divided by 3, so successive lengths need no, two and then one
    // padding character.
    for (size_t len = 0; len <= all.size(); len += 37) {
        const auto part = all.substr(0, len);
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part);
    }
}

TEST(Base64, RejectsMalformedText) {
    // "Zm9-" and "Zm9_" have a valid length, so only their last character can fail them.
    for (const char* bad : {"Zg=", "Zg", "Z===", "=Zg=", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zg=a", "Zm9-", "Zm9_",
                            "====", "Zm9v====", "Zm9vYmFy\r\n"})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

} // namespace
} // namespace game
