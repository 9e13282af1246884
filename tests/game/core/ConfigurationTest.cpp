/*
 * Checks how the game configuration and the enemy table are read, and the small calculations and
 * lookups on their records. One group of tests reads the shipped files and compares them with each
 * other, with the language tables and with the enemy templates. Another changes a tiny in-memory
 * document and expects the loader to name the exact place of the fault. The rest build records by
 * hand and try the limits of scores, experience, skill values, the bag and index clamping.
 */
#include "game/core/Configuration.hpp"

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/LoadError.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/PlayerData.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/hero/Health.hpp"
#include "tests/game/core/Shipped.hpp"

namespace game {
namespace {

// Built from the source directory given at compile time, so the tests do not depend on the
// directory they are run from.
const std::filesystem::path kAssets = std::filesystem::path(SB_SOURCE_DIR) / "assets";

using testing::Shipped;

TEST(Configuration, ShippedFileLoadsWithTheAuthoredRecords) {
    const Configuration& c = Shipped();
    // ASSERT and not EXPECT, because the loop below indexes six worlds and would run past the end
    // of a shorter list.
    ASSERT_EQ(c.worlds.size(), 6u);
    for (size_t w = 0; w < 6; ++w) {
        const World& world = c.worlds[w];
        EXPECT_EQ(world.id, w + 1);
        EXPECT_FALSE(world.keyName.empty());
        // The first five worlds have ten levels and the sixth has six; the clamping test further
        // down relies on these counts.
        EXPECT_EQ(world.levelsCount, w < 5 ? 10 : 6);
        ASSERT_EQ(world.levels.size(), world.levelsCount);
        for (size_t l = 0; l < world.levels.size(); ++l) {
            // Names and numbers count from 1 while the indices count from 0: w = 1 and l = 4 give
            // "2-5".
            EXPECT_EQ(world.levels[l].name, std::to_string(w + 1) + "-" + std::to_string(l + 1));
            EXPECT_EQ(world.levels[l].world, w + 1);
            EXPECT_EQ(world.levels[l].level, l + 1);
        }
    }
    EXPECT_EQ(c.worldMapSceneNames,
              (std::vector<std::string>{"1.GreenForest", "2.SandyDesert", "3.Winterland", "4.MayaRuins",
                                        "5.ElvenCastle", "6.BonusLevels"}));
    ASSERT_GE(c.playerHeroes.size(), 3u);
    EXPECT_EQ(c.playerHeroes[0].id, "rufo");
    EXPECT_EQ(c.GetHero("rufo").ownedCode, 0);
    // insert().second is false for a value already present, so these sets demand that no two
    // heroes share an owned code or the same combination of extra skills.
    std::set<int> codes;
    std::set<std::array<float, 5>> extras;
    for (const auto& h : c.playerHeroes) {
        EXPECT_TRUE(codes.insert(h.ownedCode).second) << h.id;
        EXPECT_TRUE(extras.insert(h.GetExtraSkillsAsArray()).second) << h.id;
        EXPECT_FALSE(h.playerPrefab.empty());
    }
    std::vector<std::string> skillIds;
    for (const auto& s : c.skills) {
        skillIds.push_back(s.id);
        EXPECT_GT(s.increment, 0.0f) << s.id;
        // Without room between the two values an upgrade would cost points and change nothing.
        EXPECT_GT(s.maxValue, s.initialValue) << s.id;
    }
    // The order matters as well as the ids: it is the order in which Hero::GetExtraSkillsAsArray
    // lists the extras.
    EXPECT_EQ(skillIds, (std::vector<std::string>{"health_points", "initial_projectiles", "attack_speed",
                                                  "jump_force", "move_speed"}));
    EXPECT_FALSE(c.expaStages.empty());
    for (int i = 0; i < Configuration::kQuestLists; ++i) {
        const auto& list = c.AchievementList(i);
        EXPECT_GE(list.size(), 5u) << i;
        EXPECT_LE(list.size(), 8u) << i;
        // Goals must rise strictly within a list. Starting at 1 gives each entry a predecessor to
        // compare with.
        for (size_t q = 1; q < list.size(); ++q)
            EXPECT_GT(list[q].quantifiableConditional, list[q - 1].quantifiableConditional) << i << " " << q;
    }
    ASSERT_FALSE(c.cinematics.empty());
    EXPECT_EQ(c.cinematics[0].sceneName, "Cinematic1");
    EXPECT_EQ(c.cinematics[0].order, 1);
    // World 0 and level 0 match no real level, as those count from 1; this premiere belongs to the
    // first launch and not to a finished level.
    EXPECT_EQ(c.cinematics[0].world, 0);
    EXPECT_EQ(c.cinematics[0].level, 0);
    // Leaderboards are found by level name, so a level added without a board of the same name
    // fails here.
    for (const auto& w : c.worlds)
        for (const auto& l : w.levels)
            EXPECT_NE(c.GetLeaderboard(l.name), nullptr) << l.name;
    EXPECT_NE(c.GetLeaderboard("TopPlayers"), nullptr);
}

TEST(Configuration, LoadsAsAResource) {
    EXPECT_EQ(Configuration::LoadAsset().worlds.size(), Shipped().worlds.size());
    EXPECT_FALSE(EnemyDataBase::LoadAsset().enemies.empty());
    try {
        // The load must throw; ADD_FAILURE on the next line is reached only if it returns.
        Configuration::LoadAsset("no/such/configuration");
        ADD_FAILURE();
    } catch (const engine::LoadError& e) {
        // Searches for the name inside the path, since the reported file may carry a directory and
        // an extension.
        EXPECT_NE(e.File().find("no/such/configuration"), std::string::npos);
    }
}

// Collects the text keys from worlds, heroes, skills, achievements and enemies and looks each one
// up in the English and the Russian table. A new record therefore needs its text in both files
// before this passes.
TEST(Configuration, EveryKeyTheConfigurationNamesIsInBothTables) {
    for (const char* lang : {"en", "ru"}) {
        const auto file = kAssets / "Text" / (std::string(lang) + ".json");
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto table = Localizator::ParseTable(text, file.string()).second;
        const Configuration& c = Shipped();
        // EXPECT lets the loops go on after a failure, so one run lists every missing key along
        // with its language.
        auto has = [&](const std::string& key) { EXPECT_TRUE(table.contains(key)) << lang << ": " << key; };
        for (const auto& w : c.worlds)
            has(w.keyName);
        for (const auto& h : c.playerHeroes)
            has(h.id);
        for (const auto& s : c.skills)
            has(s.keyIncrementDesc);
        for (int i = 0; i < Configuration::kQuestLists; ++i)
            for (const auto& a : c.AchievementList(i)) {
                has(a.keyName);
                has(a.keyDescription);
            }
        for (const auto& e : EnemyDataBase::Load(kAssets / "enemies.json").enemies)
            has(e.keyName);
    }
}

// A small valid document; each broken case changes one place of it.
nlohmann::json Minimal() {
    // World 1 gives only a level count and world 2 only a list of levels, so both ways of
    // describing a world are covered. Fields left out here are the ones whose defaults are tested
    // below; giving one a value would weaken that test.
    return nlohmann::json::parse(R"({
        "worlds": [{"keyName": "w1", "levelsCount": 2}, {"keyName": "w2", "levels": [{"coins": 5}, {}, {}]}],
        "playerHeroes": [{"id": "rufo", "ownedCode": 0}, {"id": "mira", "ownedCode": 1}],
        "skills": [{"id": "health_points", "initialValue": 3, "increment": 1, "maxValue": 5}],
        "expaStages": [{"untilLevel": 5, "addendum": 150}],
        "mainAchievements": [{"keyName": "q", "quantifiableConditional": 1}],
        "cinematics": [{"sceneName": "Cinematic1", "order": 1}],
        "leaderboards": [{"id": "1-1", "privateCode": "p", "publicCode": "q"}]
    })");
}

TEST(Configuration, MissingFieldsTakeTheDefaults) {
    const Configuration c = Configuration::FromJson(Minimal(), "mini.json");
    EXPECT_EQ(c.startBasic, 100);
    EXPECT_EQ(c.supportedLanguages, "ru,en");
    EXPECT_EQ(c.healingPower, 2.0f);
    EXPECT_EQ(c.hammersPack, 10);
    EXPECT_EQ(c.secondsBetweenAd, 180u);
    EXPECT_EQ(c.secondsBetweenAdReborn, 180u);
    EXPECT_EQ(c.worldMapSceneNames.size(), 6u);
    EXPECT_EQ(c.worldMapSceneNames[2], "3.Winterland");
    ASSERT_EQ(c.worlds.size(), 2u);
    EXPECT_EQ(c.worlds[0].id, 1);
    // A count without a list still produces the levels, with names made from the world's and
    // level's position: the second level of world 1 is "1-2".
    ASSERT_EQ(c.worlds[0].levels.size(), 2u);
    EXPECT_EQ(c.worlds[0].levels[1].name, "1-2");
    EXPECT_EQ(c.worlds[1].id, 2);
    EXPECT_EQ(c.worlds[1].levelsCount, 3); // the number listed
    EXPECT_EQ(c.worlds[1].levels[0].name, "2-1");
    // Values given in the listed entry are kept, while its name and number are filled in from its
    // position.
    EXPECT_EQ(c.worlds[1].levels[0].coins, 5);
    EXPECT_EQ(c.worlds[1].levels[2].level, 3);
}

TEST(Configuration, BrokenSnippetsNameTheField) {
    using J = nlohmann::json;
    // The pointer says where the bad value is put and the place says where the error must point.
    // They differ when the value is a container: the first row replaces a whole level list, and
    // the fault is the coins of its entry 0. Several numbers lie beyond their field's range, such
    // as 256 for chests, which is held in one byte. Misspelt names such as "initalValue" and
    // "worldz" must be refused, not silently skipped.
    struct Case {
        const char* pointer;
        J value;
        const char* place;
    } cases[] = {
        {"/worlds/0/levels", J::parse(R"([{"coins": -1}])"), "/worlds/0/levels/0/coins"},
        {"/worlds/1/levels/1/chests", 256, "/worlds/1/levels/1/chests"},
        {"/worlds/1/levels/2/time", "slow", "/worlds/1/levels/2/time"},
        {"/worlds/0/levelsCount", "ten", "/worlds/0/levelsCount"},
        {"/worlds/0/levelsCount", 0, "/worlds/0/levelsCount"},
        {"/worlds/0", 5, "/worlds/0"},
        {"/worlds/0/bossLevel", 11, "/worlds/0/bossLevel"},
        {"/worlds/0/bossLevel", "last", "/worlds/0/bossLevel"},
        {"/worlds", J::object(), "/worlds"},
        {"/worlds", J::array(), "/worlds"},
        {"/playerHeroes/0/extraJumpForce", "high", "/playerHeroes/0/extraJumpForce"},
        {"/playerHeroes/1/ownedCode", 0, "/playerHeroes/1/ownedCode"},
        {"/playerHeroes", J::array(), "/playerHeroes"},
        {"/skills/0/maxValue", true, "/skills/0/maxValue"},
        {"/skills/0/initalValue", 3, "/skills/0/initalValue"},
        {"/expaStages/0/untilLevel", 70000, "/expaStages/0/untilLevel"},
        {"/mainAchievements/0/coins", 1.5, "/mainAchievements/0/coins"},
        {"/startBasic", 1e12, "/startBasic"},
        {"/secondsBetweenAd", -5, "/secondsBetweenAd"},
        {"/hammersPack", 300, "/hammersPack"},
        {"/cinematics", J::array(), "/cinematics"},
        {"/cinematics/0/order", "first", "/cinematics/0/order"},
        {"/leaderboards/0/id", 3, "/leaderboards/0/id"},
        {"/worldMapSceneNames", J::parse(R"(["a", 1])"), "/worldMapSceneNames/1"},
        {"/specificFonts", J::parse(R"([{"lang": "ru", "font": null}])"), "/specificFonts/0/font"},
        {"/supportedLanguages", J::array(), "/supportedLanguages"},
        {"/worldz", J::array(), "/worldz"},
        {"/version", 2, "/version"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so the document holds one fault at a time and the reported
        // place cannot come from an earlier row.
        J doc = Minimal();
        // Indexing by JSON pointer creates a member that is absent, which is how rows can add
        // fields the small document lacks.
        doc[J::json_pointer(c.pointer)] = c.value;
        try {
            Configuration::FromJson(doc, "broken.json");
            ADD_FAILURE() << c.pointer << " was accepted";
        } catch (const engine::LoadError& e) {
            EXPECT_EQ(e.File(), "broken.json");
            EXPECT_EQ(e.Place(), c.place) << e.what();
        }
    }
}

TEST(Configuration, UnreadableFileNamesTheFileAndLine) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("sb-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "configuration.json";
    // The stray comma stands on the third line, after the opening brace and the "worlds" line. The
    // stream is a temporary, so the file is closed and complete before Load reads it.
    std::ofstream(file) << "{\n  \"worlds\": [\n  ,\n]}";
    try {
        Configuration::Load(file);
        ADD_FAILURE() << "accepted";
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(e.File(), file.string());
        EXPECT_EQ(e.Place(), "line 3");
    }
    // A file that does not exist raises the same exception type as one that cannot be parsed, so
    // callers need a single handler.
    EXPECT_THROW(Configuration::Load(dir / "absent.json"), engine::LoadError);
    std::filesystem::remove_all(dir);
}

TEST(Configuration, LookupsClampAndFallBack) {
    const Configuration& c = Shipped();
    // The world is brought into range first and the level then into that world's own count: 99, 99
    // becomes world 6, which has six levels, so "6-6", while 1, 11 becomes "1-10".
    struct Case {
        int world, level;
        const char* name;
    } cases[] = {{0, 0, "1-1"},   {99, 99, "6-6"}, {2, 5, "2-5"},
                 {1, 11, "1-10"}, {-3, 4, "1-4"},  {6, 7, "6-6"}};
    for (const auto& k : cases)
        EXPECT_EQ(c.GetLevelByID(k.world, k.level).name, k.name) << k.world << "," << k.level;
    // An unknown hero or skill gives the first record, so the caller gets a usable one.
    EXPECT_EQ(c.GetHero("nobody").id, c.playerHeroes[0].id);
    EXPECT_EQ(c.GetHero("RUFO").id, c.playerHeroes[0].id); // exact, case-sensitive
    EXPECT_EQ(c.GetHero(c.playerHeroes[2].id).ownedCode, c.playerHeroes[2].ownedCode);
    EXPECT_EQ(c.GetSkill("flying").id, c.skills[0].id);
    EXPECT_EQ(c.GetSkill("move_speed").id, "move_speed");
    // Leaderboards have no such fallback: an unknown id gives null, which callers must check for.
    EXPECT_EQ(c.GetLeaderboard("nope"), nullptr);
    EXPECT_EQ(c.GetLeaderboard("2-5")->id, "2-5");

    // With no records there is no first one to fall back on; the lookups then answer with an empty
    // record, and level "0-0", instead of indexing an empty list.
    const Configuration empty;
    EXPECT_EQ(empty.GetHero("rufo").id, "");
    EXPECT_EQ(empty.GetSkill("x").id, "");
    EXPECT_EQ(empty.GetLevelByID(1, 1).name, "0-0");
}

TEST(Configuration, WorldGetLevelClampsIntoCountAndList) {
    World w(1, 10);
    // The argument counts from 0 and the level number from 1, so index 9 is level 10.
    EXPECT_EQ(w.GetLevel(9).level, 10);
    // The bound is the smaller of the list's size and levelsCount. Here the list has 4 entries and
    // the count is still 10, so 4 wins; below, a count of 2 wins over the 4 entries.
    w.levels.resize(4);
    EXPECT_EQ(w.GetLevel(9).level, 4);
    w.levelsCount = 2;
    EXPECT_EQ(w.GetLevel(9).level, 2);
    EXPECT_EQ(w.GetLevel(-1).level, 1);
    // Leaves levelsCount at 2 with nothing in the list, so the count alone must not be trusted as
    // a bound.
    w.levels.clear();
    EXPECT_EQ(w.GetLevel(0).name, "0-0");
}

TEST(Configuration, LevelScore) {
    // This level is not marked completed, so its 40 coins count for nothing; the cases below set
    // the mark.
    Level never(1, 1);
    never.coins = 40;
    EXPECT_EQ(never.score(), 0);

    // A coin gives 3, an enemy 20, a chest 100, an experience point 5, and each whole second under
    // par 10. The first row is 120 + 200 + 100 + 250 + 150 = 820: par for 1-1 is 110 and 95.5 is
    // cut to 95, leaving 15 seconds. The last row fills the counters to their limits and gives
    // 1861580, far more than 16 bits hold, so the sum needs a wider type than the fields.
    struct Case {
        int world, level, coins, enemies, chests, expa;
        float time;
        int expected;
    } cases[] = {
        {1, 1, 40, 10, 1, 50, 95.5f, 40 * 3 + 10 * 20 + 100 + 250 + 10 * (110 - 95)},
        {1, 1, 0, 0, 0, 0, 500.0f, 0},  // slower than par: no time bonus
        {2, 5, 1, 0, 0, 0, 250.0f, 3},  // exactly par
        {2, 5, 0, 0, 0, 0, 249.9f, 10}, // truncation: 249 -> one second under
        {1, 1, 65535, 65535, 255, 65535, 0.0f, 65535 * 3 + 65535 * 20 + 25500 + 65535 * 5 + 1100},
    };
    for (const auto& k : cases) {
        Level l(static_cast<std::uint8_t>(k.world), static_cast<std::uint8_t>(k.level));
        l.coins = static_cast<std::uint16_t>(k.coins);
        l.enemies = static_cast<std::uint16_t>(k.enemies);
        l.chests = static_cast<std::uint8_t>(k.chests);
        l.expaPoints = static_cast<std::uint16_t>(k.expa);
        l.time = k.time;
        // Without this the score would be 0 whatever the other fields hold.
        l.completed = true;
        EXPECT_EQ(l.score(), k.expected) << k.world << "-" << k.level << " t=" << k.time;
    }
}

TEST(Configuration, LevelExperienceSaturates) {
    Level l(1, 1);
    l.AddExpaPoints(65000);
    // 65000 + 1000 is 66000, which does not fit in 16 bits; wrapping round would leave 464, so the
    // sum stops at 65535.
    l.AddExpaPoints(1000);
    EXPECT_EQ(l.expaPoints, 65535);
    // The amount itself is beyond 16 bits, so it must be added in a wider type before the result
    // is limited to 0.
    l.AddExpaPoints(-70000);
    EXPECT_EQ(l.expaPoints, 0);
}

TEST(Configuration, SkillLevelsCostsAndValues) {
    // Level n is reached at n(n + 1) / 2 points: 1, 3, 6, 10 and so on. For the largest 16-bit
    // value, level 361 needs 65341 points and level 362 would need 65703, hence 361.
    const std::pair<int, int> levels[] = {{0, 0}, {1, 1}, {2, 1},  {3, 2},      {5, 2},
                                          {6, 3}, {9, 3}, {10, 4}, {65535, 361}};
    for (auto [points, level] : levels)
        EXPECT_EQ(Skill::GetLevel(static_cast<std::uint16_t>(points)), level) << points;
    EXPECT_EQ(Skill::GetCostToUpgrade(3), 3);
    // The cost has a floor of 1, so an upgrade is not free even when asked about 0.
    EXPECT_EQ(Skill::GetCostToUpgrade(0), 1);
    // Starts at 3, gains 1 per step and is cut off at 5, so large arguments such as 10 and 1000
    // give the same value.
    Skill s{.id = "health_points", .initialValue = 3, .increment = 1, .maxValue = 5};
    EXPECT_EQ(s.GetCurrentValue(0), 3.0f);
    EXPECT_EQ(s.GetCurrentValue(1), 4.0f);
    EXPECT_EQ(s.GetCurrentValue(10), 5.0f);
    EXPECT_EQ(s.GetCurrentValue(1000), 5.0f);
    // The lower bound is 0: a negative starting value of -2 does not reach the caller.
    Skill negative{.initialValue = -2, .increment = 1, .maxValue = 5};
    EXPECT_EQ(negative.GetCurrentValue(0), 0.0f);
}

TEST(Configuration, CinematicPremieres) {
    const Configuration& c = Shipped();
    ASSERT_GE(c.cinematics.size(), 2u);
    // The second premiere belongs to a finished level, so it can test the link that the first one,
    // with world 0 and level 0, does not have.
    const CinematicPremiere& tied = c.cinematics[1];
    const Level& after = c.GetLevelByID(tied.world, tied.level);
    // The result must be the configuration's own record, as addresses are compared; the second
    // argument is the order of the last premiere the player has seen.
    EXPECT_EQ(c.CinematicPremiereShowing(after, 1), &tied);
    EXPECT_EQ(c.CinematicPremiereShowing(after, tied.order), nullptr); // already shown
    EXPECT_EQ(c.CinematicPremiereShowing(Level(0, 0), 0), nullptr);    // the first-launch one is never tied
    EXPECT_EQ(c.CinematicPremiereShowing(c.GetLevelByID(1, 1), 0), nullptr);

    PlayerData p;
    p.cinematic = 0;
    std::string scene;
    // Hands out the scene name through the second argument and raises the profile's mark to this
    // premiere's order in the same call.
    tied.GetTicket(p, scene);
    EXPECT_EQ(scene, tied.sceneName);
    EXPECT_EQ(p.cinematic, tied.order);
    p.cinematic = 200;
    // The scene is still given when the mark is already past it, which allows a replay; only the
    // mark stays as it was.
    c.cinematics[0].GetTicket(p, scene);
    EXPECT_EQ(scene, "Cinematic1");
    EXPECT_EQ(p.cinematic, 200); // never lowered
    EXPECT_TRUE(tied.IsSeen(tied.order));
    // One below the premiere's own order is the highest mark that still counts as not seen.
    EXPECT_FALSE(tied.IsSeen(static_cast<std::uint8_t>(tied.order - 1)));
}

TEST(Configuration, BoostKeysAndBagSaturation) {
    EXPECT_EQ(BoostItems::GetKeyDesc(BoostItems::Type::HealingPotion), "boost_health_desc");
    EXPECT_EQ(BoostItems::GetKeyDesc(BoostItems::Type::HammersPack), "boost_hammers_desc");
    EXPECT_EQ(BoostItems::GetKeyDesc(BoostItems::Type::Savepoint), "boost_checkpoint_desc");
    // 7 matches no item type and gives an empty key.
    EXPECT_EQ(BoostItems::GetKeyDesc(static_cast<BoostItems::Type>(7)), "");

    // A bag slot is one byte. 1 + 300 is 301 and stops at 255, where wrapping would leave 45; 10 -
    // 20 stops at 0 in the same way.
    struct Case {
        int start, add, expected;
    } cases[] = {{1, 300, 255}, {0, 255, 255}, {200, 100, 255}, {255, 1, 255}, {10, -20, 0},
                 {0, -1, 0},    {5, -3, 2},    {255, -300, 0},  {1, 0, 1}};
    for (const auto& k : cases) {
        PlayerData p;
        p.bag = {static_cast<std::uint8_t>(k.start), 0, 0};
        BoostItems::AddQuantityInPlayerBag(p, BoostItems::Type::HealingPotion, k.add);
        EXPECT_EQ(BoostItems::GetQuantityInPlayerBag(p, BoostItems::Type::HealingPotion), k.expected)
            << k.start << " + " << k.add;
        // The neighbouring slot must stay untouched, as the three types share one list and are
        // told apart by index.
        EXPECT_EQ(p.bag[1], 0);
    }
    PlayerData shortBag;
    // A bag with fewer slots than there are types grows when a later one is written: the savepoint
    // is slot 2, so slot 1 appears with 0.
    shortBag.bag = {4};
    BoostItems::AddQuantityInPlayerBag(shortBag, BoostItems::Type::Savepoint, 2);
    EXPECT_EQ(shortBag.bag, (std::vector<std::uint8_t>{4, 0, 2}));
    EXPECT_EQ(BoostItems::GetQuantityInPlayerBag(shortBag, static_cast<BoostItems::Type>(9)), 0);
}

TEST(Configuration, SmallRecordHelpers) {
    Achievement a;
    EXPECT_FALSE(a.Resourceable());
    a.crystals = 1;
    EXPECT_TRUE(a.Resourceable());
    // Five different values, so two fields swapped in the array would show.
    Hero h{.extraHealth = 1,
           .extraProjectiles = 2,
           .extraAttackSpeed = 0.5f,
           .extraJumpForce = 1.5f,
           .extraMoveSpeed = 0.25f};
    EXPECT_EQ(h.GetExtraSkillsAsArray(), (std::array<float, 5>{1, 2, 0.5f, 1.5f, 0.25f}));
}

TEST(Configuration, EnemyDataBase) {
    const auto db = EnemyDataBase::Load(kAssets / "enemies.json");
    ASSERT_FALSE(db.enemies.empty());
    for (const auto& e : db.enemies)
        EXPECT_FALSE(e.picture.empty()) << e.keyName;
    try {
        // The first entry has only a name and must pass on defaults; the fault is in the second,
        // so the reported index has to be 1.
        EnemyDataBase::FromJson(nlohmann::json::parse(R"({"enemies": [{"keyName": "a"}, {"health": 999}]})"),
                                "enemies.json");
        ADD_FAILURE();
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(e.Place(), "/enemies/1/health");
    }
    EXPECT_EQ(EnemyData{.keyName = "enemy_spider"}.GetName(), "[missing]"); // no localiser yet
}

// The figures the information window shows are the ones the game plays: an enemy made from a
// template (templates/enemies/NAME.json for "enemy_NAME" or "boss_NAME") has that template's hit points, contact
// damage and experience.
TEST(Configuration, EnemyFiguresAgreeWithTheTemplatesThatMakeTheEnemies) {
    const auto db = EnemyDataBase::Load(kAssets / "enemies.json");
    int checked = 0;
    for (const auto& e : db.enemies) {
        // Takes the part after the first underscore: "enemy_spider" gives "spider". With no
        // underscore, npos + 1 wraps to 0 and the whole key is used.
        const std::string name = e.keyName.substr(e.keyName.find('_') + 1);
        const auto file = kAssets / "templates" / "enemies" / (name + ".json");
        if (!std::filesystem::exists(file)) continue; // not in the game yet
        // An enemy in the game shows its own picture, not a missing-picture marker.
        EXPECT_TRUE(std::filesystem::exists(kAssets / e.picture)) << e.keyName << ": " << e.picture;
        const auto tmpl = nlohmann::json::parse(std::ifstream(file));
        // A template may leave out fields that keep the component's default, so the comparison
        // starts from default-made components and not from 0.
        float hitPoints = Health().hitPoints, damage = EnemyAI().damage;
        int expa = EnemyAI().expaPoints;
        for (const auto& c : tmpl["components"]) {
            if (c["type"] == "Health") hitPoints = c.value("hitPoints", hitPoints);
            // The walker's EnemyAI or a behaviour built on it (TrollAI, ScorpionAI ...).
            const std::string type = c["type"];
            // The length is tested first because size() - 2 is unsigned and would wrap for a
            // shorter name.
            if (type.size() >= 2 && type.compare(type.size() - 2, 2, "AI") == 0) {
                damage = c.value("damage", damage);
                expa = c.value("expaPoints", expa);
            }
        }
        // The table keeps whole numbers and the template may hold fractions, so comparing as float
        // makes a template value of 2.5 fail instead of being rounded to match.
        EXPECT_EQ(static_cast<float>(e.health), hitPoints) << e.keyName;
        EXPECT_EQ(static_cast<float>(e.damage), damage) << e.keyName;
        EXPECT_EQ(static_cast<int>(e.expa), expa) << e.keyName;
        ++checked;
    }
    // Enemies without a template are skipped, so a moved directory would otherwise let the test
    // pass without comparing anything.
    EXPECT_GT(checked, 0) << "no enemy of the table has a template";
}

} // namespace
} // namespace game
