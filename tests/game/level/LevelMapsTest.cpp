// Every level map (assets/scenes/W-L.tmj) holds what the configuration says it holds, and level 1-1
// played by the program itself from a recorded input: to the exit stand, and into the gap without
// the jump over it.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/Configuration.hpp"
#include "game/level/GameMaster.hpp"
#include "tests/game/ProgramRun.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

/// Object templates that count towards a level's totals.
struct Totals {
    int enemies = 0, coins = 0, chests = 0;
};

// Looks only at the object groups directly under the map's "layers"; a group nested in another
// layer is not entered. The map must have "layers", and each object group "objects", because
// indexing a const json does not check for a missing key. An object without a type counts as
// nothing.
Totals CountObjects(const nlohmann::json& map) {
    Totals t;
    for (const auto& layer : map["layers"]) {
        if (layer.value("type", "") != "objectgroup") continue;
        for (const auto& o : layer["objects"]) {
            const std::string type = o.value("type", "");
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "enemies/walker" counts, and so does any other enemy template, while coins and
            // chests must match by their full name.
            if (type.rfind("enemies/", 0) == 0)
                ++t.enemies;
            else if (type == "items/coin")
                ++t.coins;
            else if (type == "items/chest")
                ++t.chests;
        }
    }
    return t;
}

TEST(LevelMaps, TheConfiguredTotalsMatchWhatEachLevelMapHolds) {
    const Configuration config = Configuration::LoadAsset();
    const std::regex levelName(R"((\d+)-(\d+)\.tmj)");
    int maps = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(SB_SOURCE_DIR) / "assets" / "scenes")) {
        std::smatch m;
        // Kept in a named string because the match results point into it and are read again
        // further down.
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, m, levelName)) continue;
        ++maps;
        std::ifstream in(entry.path());
        const nlohmann::json map = nlohmann::json::parse(in);
        const Totals held = CountObjects(map);
        // "1-1.tmj" gives world 1 and level 1, and without its last four characters it is the
        // configured name "1-1".
        const Level& configured = config.GetLevelByID(std::stoi(m[1]), std::stoi(m[2]));
        EXPECT_EQ(configured.name, file.substr(0, file.size() - 4));
        EXPECT_EQ(configured.enemies, held.enemies) << file;
        EXPECT_EQ(configured.coins, held.coins) << file;
        EXPECT_EQ(configured.chests, held.chests) << file;
    }
    // Without a single map found, the loop would have checked nothing and the test would pass
    // empty.
    EXPECT_GE(maps, 1);
}

TEST(LevelMaps, LevelOneOneHasItsPiecesInPlace) {
    std::ifstream in(fs::path(SB_SOURCE_DIR) / "assets" / "scenes" / "1-1.tmj");
    const nlohmann::json map = nlohmann::json::parse(in);
    std::map<std::string, int> types;
    // Both start false, so a map that lacks the Ground or the Decoration layer fails as well.
    bool groundIsSolid = false, decorationHasNoPhysics = false;
    for (const auto& layer : map["layers"]) {
        if (layer["type"] == "objectgroup")
            for (const auto& o : layer["objects"])
                ++types[o.value("type", "")];
        if (layer["type"] != "tilelayer") continue;
        bool physics = false;
        // A layer without properties yields an empty array and so counts as having no physics. The
        // comma joins two assignments under the one if: any physicsLayer property sets physics,
        // but only "Solid" on Ground sets groundIsSolid.
        for (const auto& p : layer.value("properties", nlohmann::json::array()))
            if (p["name"] == "physicsLayer")
                physics = true, groundIsSolid |= layer["name"] == "Ground" && p["value"] == "Solid";
        if (layer["name"] == "Decoration") decorationHasNoPhysics = !physics;
    }
    // From here on, looking up a type the map never had inserts it with a count of 0, so absent
    // pieces compare as 0.
    EXPECT_TRUE(groundIsSolid);
    EXPECT_TRUE(decorationHasNoPhysics);
    for (const char* t : {"level/level", "level/hero_spawn", "level/checkpoint", "level/exit_stand"})
        EXPECT_EQ(types[t], 1) << t;
    // The backdrop comes with level/level, from the level's world; a placed copy would draw twice.
    for (const char* t : {"level/world1_far", "level/world1_near"}) EXPECT_EQ(types[t], 0) << t;
    // The shuttle on the upper route and the lift up to the island; two walkers after the gap.
    EXPECT_EQ(types["mechanisms/elevator"], 2);
    EXPECT_EQ(types["enemies/walker"], 2);
    EXPECT_EQ(types["level/moving_platform"], 0) << "the level's platforms are elevators";
}

class LevelPlaythrough : public testing::ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        AcceptPrivacy();
    }
    /// Plays 1-1 headless with `input`; returns the report.
    nlohmann::json Play(const std::string& input, int frames) { return Run(frames, input, "--scene 1-1"); }
    // The temporary stream lives to the end of the statement, long enough for its buffer to be
    // copied. A file that cannot be opened gives an empty string, which plays as no input at all.
    static std::string Recorded() {
        std::stringstream s;
        s << std::ifstream(fs::path(SB_SOURCE_DIR) / "tests" / "levels" / "1-1.input").rdbuf();
        return s.str();
    }
};

TEST_F(LevelPlaythrough, TheRecordedRunReachesTheExitStandAndCompletesTheLevel) {
    const nlohmann::json r = Play(Recorded(), 1300);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["scene"], "1-1");
    EXPECT_EQ(r["level"]["state"], "completed");
    const float time = r["level"]["time"].get<float>();
    // A range rather than an exact time leaves room for small changes in the course of the run.
    EXPECT_GT(time, 14);
    EXPECT_LT(time, 20);
    // Both walkers crushed on the way; the island's coins taken from the lift.
    EXPECT_EQ(r["level"]["kills"], 2);
    EXPECT_EQ(r["level"]["enemiesLeft"], 0);
    EXPECT_EQ(r["level"]["coins"], 13);
    EXPECT_EQ(r["hero"]["alive"], true);
    EXPECT_GT(r["hero"]["x"].get<float>(), 73);
    // Indices count from 0, so this is the first level of the first world.
    const auto& record = r["profile"]["worlds"][0]["levels"][0];
    EXPECT_EQ(record["name"], "1-1");
    EXPECT_EQ(record["completed"], true);
    EXPECT_FLOAT_EQ(record["time"].get<float>(), time);
    EXPECT_EQ(record["coins"], r["level"]["coins"]) << "the run's coins are the record's first best";
    EXPECT_EQ(record["enemies"], r["level"]["kills"]);
    EXPECT_TRUE(fs::exists(dir / "data" / "cloud" / "profile")) << "the profile was saved";
}

TEST_F(LevelPlaythrough, WithoutTheJumpOverTheGapTheLevelFails) {
    std::string input = Recorded();
    // Matches two neighbouring lines, the press of the jump at x 29.38 and its release 20 later.
    // Each match begins with the newline before its line and leaves the one after, so the lines
    // around the cut stay apart.
    const std::regex gapJump(R"(\nx>=29\.38 +down jump[^\n]*\n\+20 +up jump[^\n]*)");
    // If the recording no longer holds these lines, the replacement would change nothing and the
    // hero would still jump; stopping here names the real cause.
    ASSERT_TRUE(std::regex_search(input, gapJump));
    input = std::regex_replace(input, gapJump, "");
    const nlohmann::json r = Play(input, 1000);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["level"]["state"], "failed");
    EXPECT_EQ(r["hero"]["alive"], false);
    // Below zero the hero has fallen into the gap, which tells this death from one by a walker.
    EXPECT_LT(r["hero"]["y"].get<float>(), 0);
    EXPECT_EQ(r["profile"]["deaths"], 1);
    EXPECT_EQ(r["profile"]["worlds"][0]["levels"][0]["completed"], false);
}

} // namespace
} // namespace game
