// The ghost of the best run, as a player meets it: a level completed once keeps its run in the data
// folder, and the next play of it shows a translucent ghost where the first run's hero was at that
// frame; switched off in the settings it is not drawn; a damaged ghost file is no ghost, never a
// fault of the run. The plain program plays (this is about the game's course, not memory).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "game/level/GhostRun.hpp"
#include "tests/game/ProgramRun.hpp"

namespace game {
namespace {

class GhostProgramTest : public testing::ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        program = SB_PLAIN_GAME_EXE;
        AcceptPrivacy();
    }
    std::string Recorded() const {
        std::ifstream in(Source("tests/levels/1-1.input"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void SetGhostShown(bool on) const {
        std::ofstream(data / "settings.json") << R"({"pp_accepted": 1, "ghost": )" << (on ? 1 : 0) << "}";
    }
    std::filesystem::path GhostFile() const { return data / "ghosts" / "1-1.ghost"; }
};

SDL_Surface* LoadRgba(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return s;
}

TEST_F(GhostProgramTest, ALevelCompletedTwiceShowsTheFirstRunsHeroAsAGhostInTheSecond) {
    nlohmann::json first = Run(1500, Recorded(), "--scene 1-1");
    ASSERT_TRUE(first.is_object()) << lastOutput;
    ASSERT_EQ(first["level"]["state"], "completed") << lastOutput;
    ASSERT_TRUE(std::filesystem::exists(GhostFile())) << "the first completion is the best so far";
    EXPECT_LT(std::filesystem::file_size(GhostFile()), 6000u) << "kept compactly";

    // Where the first run's hero was at frame 100 (the same input plays the same run).
    constexpr int kFrame = 100;
    nlohmann::json then = Run(kFrame, Recorded(), "--scene 1-1");
    ASSERT_TRUE(then.is_object()) << lastOutput;
    const double heroX = then["hero"]["x"].get<double>(), heroY = then["hero"]["y"].get<double>();

    // The second run stands still: the ghost runs ahead where the first hero ran.
    const std::filesystem::path on = dir / "on.png", off = dir / "off.png";
    nlohmann::json second = Run(kFrame, "", "--scene 1-1 --screenshot " + on.string() + "@" + std::to_string(kFrame));
    ASSERT_TRUE(second.is_object()) << lastOutput;
    ASSERT_TRUE(second["ghost"].is_object()) << "a ghost plays\n" << lastOutput;
    EXPECT_NEAR(second["ghost"]["x"].get<double>(), heroX, 0.3);
    EXPECT_NEAR(second["ghost"]["y"].get<double>(), heroY, 0.3);
    EXPECT_GT(heroX, second["hero"]["x"].get<double>() + 2) << "apart from the standing hero";

    SetGhostShown(false);
    nlohmann::json hidden = Run(kFrame, "", "--scene 1-1 --screenshot " + off.string() + "@" + std::to_string(kFrame));
    ASSERT_TRUE(hidden.is_object()) << lastOutput;
    EXPECT_TRUE(hidden["ghost"].is_null()) << "switched off in the options";

    // The two pictures differ only about the ghost's place on the screen.
    SDL_Surface* a = LoadRgba(on);
    SDL_Surface* b = LoadRgba(off);
    ASSERT_TRUE(a && b) << IMG_GetError();
    ASSERT_EQ(a->w, b->w);
    const double gx = second["ghost"]["screen"][0].get<double>(), gy = second["ghost"]["screen"][1].get<double>();
    int near = 0, far = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const auto* p = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
            const auto* q = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 24) continue;
            // The hero stands on its feet: its picture reaches about two units up from its place.
            if (std::abs(x - gx) < 90 && y < gy + 20 && y > gy - 200) ++near;
            else ++far;
        }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    EXPECT_GT(near, 400) << "the ghost is drawn where the first run's hero was";
    EXPECT_EQ(far, 0) << "and nothing else changes";
}

TEST_F(GhostProgramTest, OnlyAFasterCompletionReplacesTheKeptRun) {
    const auto keptTime = [&] {
        std::ifstream in(GhostFile(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::optional<GhostRun> run = GhostRun::Decode(bytes);
        return run ? run->time : -1.f;
    };
    // The recorded run started three seconds late: slower.
    std::string late = Recorded();
    const size_t start = late.find("\n30 ");
    ASSERT_NE(start, std::string::npos);
    late.replace(start, 4, "\n210 ");
    nlohmann::json slow = Run(1700, late, "--scene 1-1");
    ASSERT_EQ(slow["level"]["state"], "completed") << lastOutput;
    const float slowTime = keptTime();
    EXPECT_NEAR(slowTime, slow["level"]["time"].get<double>(), 0.05);
    nlohmann::json fast = Run(1500, Recorded(), "--scene 1-1");
    ASSERT_EQ(fast["level"]["state"], "completed") << lastOutput;
    EXPECT_LT(keptTime(), slowTime - 2) << "the faster run is kept";
    const float fastTime = keptTime();
    Run(1700, late, "--scene 1-1");
    EXPECT_FLOAT_EQ(keptTime(), fastTime) << "a slower one leaves it";
}

TEST_F(GhostProgramTest, ADamagedOrForeignGhostFileIsNoGhostAndTheLevelPlaysOn) {
    std::filesystem::create_directories(GhostFile().parent_path());
    for (const std::string& bytes : {std::string("SBGH\x01\x00\x1e\x00garbage", 16), std::string(),
                                     std::string(5000, '\xff')}) {
        std::ofstream(GhostFile(), std::ios::binary) << bytes;
        nlohmann::json r = Run(90, "30 down right\n", "--scene 1-1");
        ASSERT_TRUE(r.is_object()) << lastOutput;
        EXPECT_TRUE(r["ghost"].is_null());
        EXPECT_EQ(r["level"]["state"], "playing");
        EXPECT_NE(lastOutput.find("is no ghost"), std::string::npos) << lastOutput;
    }
}

} // namespace
} // namespace game
