// Gradients the rasteriser would read past the end of (exactly one stop) are found the way the
// rasteriser tokenises the text, and nothing else is refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SvgGradients.hpp"

namespace engine {
namespace {

struct GradientCase {
    const char* name;
    std::string defs;
    bool refused;
};

TEST(SvgGradients, ASingleStopIsRefusedAsTheRasteriserWouldCountIt) {
    const std::string two = R"(<stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#000"/>)";
    const GradientCase cases[] = {
        {"two stops", "<linearGradient id=\"g\">" + two + "</linearGradient>", false},
        {"no stop", R"(<radialGradient id="g"></radialGradient>)", false},
        {"no gradient", R"(<rect width="4" height="4"/>)", false},
        {"one stop, linear", R"(<linearGradient id="g"><stop offset="1" stop-color="#fff"/></linearGradient>)", true},
        {"one stop, radial", R"(<radialGradient id="g"><stop offset="1"/></radialGradient>)", true},
        {"space after the bracket", R"(<radialGradient id="g">< stop offset="1"/></radialGradient>)", true},
        {"tab after the name", "<radialGradient id=\"g\"><stop\toffset=\"1\"/></radialGradient>", true},
        // "stop/" is not a stop's name for the rasteriser, so this one has a single stop.
        {"bare self-closed second", R"(<radialGradient id="g"><stop offset="1"/><stop/></radialGradient>)", true},
        {"spaced self-closed second", R"(<radialGradient id="g"><stop offset="1"/><stop /></radialGradient>)", false},
        {"names are case-sensitive", R"(<radialGradient id="g"><STOP offset="1"/></radialGradient>)", false},
        // A stop after a self-closed gradient still joins it.
        {"stop after a closed gradient", R"(<radialGradient id="g"/><stop offset="1"/>)", true},
        {"stops before any gradient are dropped", R"(<stop offset="0"/><linearGradient id="g"><stop offset="1"/></linearGradient>)", true},
        {"the second has only a bare self-closed stop", "<linearGradient id=\"a\">" + two + "</linearGradient><linearGradient id=\"b\"><stop/>x</linearGradient>", false},
        {"the second gradient has one stop", "<linearGradient id=\"a\">" + two + "</linearGradient><linearGradient id=\"b\"><stop offset=\"1\"/></linearGradient>", true},
        // A tag runs to the next '>': a stop inside a comment is part of the comment's tag.
        {"stop in a comment", R"(<linearGradient id="g"><!-- <stop offset="0"/> --><stop offset="1"/></linearGradient>)", true},
        {"after a NUL nothing counts", std::string("<linearGradient id=\"g\"><stop offset=\"1\"/>") + '\0' + "<stop offset=\"0\"/></linearGradient>", true},
        {"a tag swallows the next up to its '>'", R"(<linearGradient id="g"><stop offset="0" <stop offset="1"/></linearGradient>)", true},
    };
    for (const GradientCase& c : cases) {
        const std::string text = "<svg width=\"4\" height=\"4\"><defs>" + c.defs + "</defs></svg>";
        EXPECT_EQ(!SvgGradientFault(text).empty(), c.refused) << c.name;
    }
    EXPECT_NE(SvgGradientFault(R"(<svg><linearGradient id="glow"><stop offset="1"/></linearGradient></svg>)").find("\"glow\""),
              std::string::npos)
        << "the message names the gradient";
}

} // namespace
} // namespace engine
