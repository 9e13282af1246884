// The world map at screen shapes wider than its picture (21:9, a 2400x1080 phone): the open sea goes
// on at both sides instead of blank bars. Read back from the program's own screenshot.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/game/ProgramRun.hpp"

namespace {

class MapScreenShapes : public game::testing::ProgramRun {};

TEST_F(MapScreenShapes, AScreenWiderThanTheMapShowsTheSeaAtBothSides) {
    AcceptPrivacy();
    for (const char* window : {"2560x1080", "2400x1080"}) {
        const std::string shot = (dir / (std::string("map-") + window + ".png")).string();
        Run(31, "", std::string("--scene 1.GreenForest --window ") + window + " --screenshot " + shot + "@30");
        SDL_Surface* raw = IMG_Load(shot.c_str());
        ASSERT_NE(raw, nullptr) << window << ": " << IMG_GetError() << "\n" << lastOutput;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(s, nullptr);
        // The sea is light blue (#4fb6e8, with lighter waves); the bars were the dark clear colour.
        int sea = 0, samples = 0;
        for (int x : {4, s->w - 5})
            for (int y = s->h / 12; y < s->h; y += s->h / 6) {
                const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                ++samples;
                if (p[2] > 0xb0 && p[0] < p[2]) ++sea;
            }
        EXPECT_EQ(sea, samples) << window << ": " << samples - sea << " of " << samples << " edge samples are not sea";
        SDL_FreeSurface(s);
    }
}

} // namespace
