/*
 * Pins down the saved player profile: the values a new one gets from the shipped configuration,
 * its JSON form and what loading accepts. Saving goes from fields to compact JSON to Base64, and
 * Decode runs the same path backwards, checking types and ranges before a profile comes out. Given
 * a configuration, loading also completes the profile to match it, so progress outlives added
 * worlds, levels and quests.
 */
#include "game/core/PlayerData.hpp"

#include <gtest/gtest.h>

#include "engine/core/LoadError.hpp"
#include "game/core/Base64.hpp"
#include "game/core/Localizator.hpp"
#include "tests/game/core/PlayerDataPrint.hpp"
#include "tests/game/core/Shipped.hpp"

namespace game {

namespace {

using testing::Shipped;

// Both content and order are compared, so a new saved field needs its entry here at the place
// where it is written. The spelling is that of the stored document; changing a key would make
// loading treat existing saves as lacking it.
const std::vector<std::string> kProfileKeys = {"heroId",
                                               "ownedHeroCodes",
                                               "level",
                                               "expaPoints",
                                               "spHealthPoints",
                                               "spProjectiles",
                                               "spAttackSpeed",
                                               "spJumpForce",
                                               "spMoveSpeed",
                                               "coins",
                                               "crystals",
                                               "currentWorldId",
                                               "brokenBricks",
                                               "killedEnemies",
                                               "collectedCoins",
                                               "launchedProjectiles",
                                               "deaths",
                                               "timeInGame",
                                               "bag",
                                               "achievments",
                                               "worlds",
                                               "firstLaunch",
                                               "language",
                                               "soundMute",
                                               "cinematic",
                                               "sensitivity01",
                                               "saveTime"};

// Takes ordered_json because it keeps insertion order; nlohmann's plain json sorts its keys and
// would hide a wrong order.
std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items())
        keys.push_back(k);
    return keys;
}

TEST(PlayerData, NewProfileHasTheDocumentedValues) {
    // The constructor takes its language from this process-wide setting, so it is set just before
    // and put back right after, ahead of checks that could leave the test early.
    Localizator::SetDeviceLanguage("ru_RU.UTF-8");
    const PlayerData p(Shipped());
    Localizator::SetDeviceLanguage("en");
    EXPECT_EQ(p.heroId, "rufo");
    EXPECT_EQ(p.ownedHeroCodes, std::vector<std::uint8_t>{Shipped().GetHero("rufo").ownedCode});
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.crystals, 2);
    EXPECT_EQ(p.bag, (std::vector<std::uint8_t>{1, 1, 1}));
    EXPECT_EQ(p.currentWorldId, 1);
    EXPECT_TRUE(p.firstLaunch);
    EXPECT_EQ(p.sensitivity01, 1.0f);
    EXPECT_EQ(p.cinematic, 0);
    EXPECT_EQ(p.language, "ru");
    EXPECT_EQ(p.saveTime, 0u);
    // Asserted, so that the loop below cannot index past the configuration's worlds.
    ASSERT_EQ(p.worlds.size(), Shipped().worlds.size());
    for (size_t w = 0; w < p.worlds.size(); ++w) {
        EXPECT_EQ(p.worlds[w].keyName, Shipped().worlds[w].keyName);
        EXPECT_EQ(p.worlds[w].levels.size(), Shipped().worlds[w].levelsCount);
    }
    EXPECT_EQ(p.worlds[0].levels[0].name, "1-1");
    EXPECT_EQ(p.worlds[0].levels[1].name, "1-2");
    EXPECT_FALSE(p.worlds[0].levels[0].completed);
    for (int i = 0; i < Configuration::kQuestLists; ++i) {
        EXPECT_EQ(p.achievments.ByIndex(i).level, 0);
        // One state per quest in the list, each starting at 0; ByIndex and AchievementList must
        // number the lists alike.
        EXPECT_EQ(p.achievments.ByIndex(i).rewarded,
                  std::vector<std::uint8_t>(Shipped().AchievementList(i).size(), 0));
    }
}

TEST(PlayerData, DocumentKeysComeInTableOrderAndCompact) {
    const PlayerData p(Shipped());
    const auto j = p.ToJson();
    EXPECT_EQ(Keys(j), kProfileKeys);
    EXPECT_EQ(Keys(j["achievments"]),
              (std::vector<std::string>{"main", "mobs", "coins", "time", "bricks", "levels"}));
    EXPECT_EQ(Keys(j["achievments"]["main"]), (std::vector<std::string>{"level", "rewarded"}));
    EXPECT_EQ(Keys(j["worlds"][0]), (std::vector<std::string>{"keyName", "id", "levelsCount", "levels"}));
    EXPECT_EQ(Keys(j["worlds"][0]["levels"][0]),
              (std::vector<std::string>{"name", "world", "level", "enemies", "coins", "chests", "expaPoints",
                                        "time", "completed"}));
    const std::string text = p.ToJsonText();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find(": "), std::string::npos);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(text.rfind("{\"heroId\":\"rufo\",\"ownedHeroCodes\":[0],\"level\":1,", 0), 0u)
        << text.substr(0, 80);
    EXPECT_EQ(Base64::Decode(p.Encode()), text);
}

// Gives most fields a distinctive value, so one lost in saving shows up as inequality. Some sit on
// edges: negative coins, 65535 as the largest unsigned 16-bit count, bag entries 0 and 255, and a
// save time of 2^40 - 1 that needs more than 32 bits.
PlayerData Played() {
    PlayerData p(Shipped());
    p.heroId = "mira";
    p.OwnHero(Shipped().GetHero("mira"));
    p.level = 7;
    p.expaPoints = 1234;
    p.spHealthPoints = 3;
    p.spMoveSpeed = 1;
    p.coins = -5;
    p.crystals = 65535;
    p.currentWorldId = 3;
    p.brokenBricks = 10;
    p.killedEnemies = 20;
    p.collectedCoins = 30;
    p.launchedProjectiles = 40;
    p.deaths = 2;
    p.timeInGame = 3601;
    p.bag = {0, 255, 7};
    p.achievments.mobs.level = 2;
    p.achievments.mobs.rewarded[0] = 2;
    p.achievments.mobs.rewarded[1] = 1;
    // A reference into the profile: ids count from 1, so this is worlds[1].levels[4], and the
    // changes below land in p itself. A copy of the level would lose them.
    Level& l = p.GetLevelByID(2, 5);
    l.completed = true;
    l.time = 95.25f;
    l.coins = 40;
    l.chests = 1;
    l.expaPoints = 65535;
    p.firstLaunch = false;
    p.language = "ru";
    p.soundMute = true;
    p.cinematic = 3;
    // 0.3f has no exact decimal twin in binary, so the text must carry enough digits to give back
    // the same float.
    p.sensitivity01 = 0.3f;
    p.saveTime = 0xFFFFFFFFFFull;
    return p;
}

TEST(PlayerData, SaveThenLoadGivesAnEqualProfile) {
    const PlayerData p = Played();
    EXPECT_EQ(PlayerData::Decode(p.Encode()), p);
    // With a configuration the profile is also matched against it, which must leave progress
    // already in range as it is.
    EXPECT_EQ(PlayerData::Decode(p.Encode(), &Shipped()), p);
}

TEST(PlayerData, DerivedValues) {
    PlayerData p(Shipped());
    p.level = 5;
    p.spHealthPoints = 1;
    p.spJumpForce = 1;
    EXPECT_EQ(p.skillPointsSpent(), 2);
    // Level 5 has earned 4 points, one per level gained; 2 are spent, so 2 remain.
    EXPECT_EQ(p.skillPoints(), 2);

    PlayerData s;
    s.expaPoints = 100;
    s.collectedCoins = 30;
    s.brokenBricks = 20;
    s.killedEnemies = 5;
    s.timeInGame = 65;
    EXPECT_EQ(s.totalScore(), 165);
    s.expaPoints = std::numeric_limits<int>::max();
    // With expaPoints already at the int maximum, the other parts would overflow the sum, so it
    // stops there.
    EXPECT_EQ(s.totalScore(), std::numeric_limits<int>::max());

    const Configuration& c = Shipped();
    PlayerData h(c);
    h.heroId = "tork";
    h.spHealthPoints = 3; // skill level 2
    const Skill& hp = c.GetSkill("health_points");
    // Three points give two increments on top of the initial value; the skill part is cut to int
    // before the hero's extra health is added.
    EXPECT_EQ(h.healthPoints(c),
              c.GetHero("tork").extraHealth + static_cast<int>(hp.initialValue + 2 * hp.increment));
    h.heroId = "nobody"; // falls back to the first hero
    // A new profile has no points in speed, so the skill gives just its initial value.
    EXPECT_EQ(h.moveSpeed(c), c.GetSkill("move_speed").initialValue + c.playerHeroes[0].extraMoveSpeed);
}

TEST(PlayerData, OwnHeroKeepsDuplicates) {
    PlayerData p(Shipped());
    const Hero& mira = Shipped().GetHero("mira");
    EXPECT_FALSE(p.IsOwned(mira));
    p.OwnHero(mira);
    // Owned codes form a list and not a set: the second call appends again, so a caller wanting
    // one entry must ask IsOwned first.
    p.OwnHero(mira);
    EXPECT_EQ(std::count(p.ownedHeroCodes.begin(), p.ownedHeroCodes.end(), mira.ownedCode), 2);
    EXPECT_TRUE(p.IsOwned(mira));
}

TEST(PlayerData, MissingKeysComeFromANewProfileAndUnknownKeysAreDropped) {
    const PlayerData fresh(Shipped());
    EXPECT_EQ(PlayerData::FromJson(nlohmann::json::object(), &Shipped()), fresh);

    const auto doc = nlohmann::json::parse(R"({"coins": 12, "futureField": {"x": 1}, "bag": [9]})");
    const PlayerData p = PlayerData::FromJson(doc, &Shipped());
    EXPECT_EQ(p.coins, 12);
    EXPECT_EQ(p.heroId, "rufo");
    EXPECT_EQ(p.worlds.size(), Shipped().worlds.size());
    // A bag that is present is padded with 0, not with the 1s of a new profile: [9] becomes 9, 0,
    // 0.
    EXPECT_EQ(p.bag, (std::vector<std::uint8_t>{9, 0, 0}));
    EXPECT_EQ(p.ToJsonText().find("futureField"), std::string::npos);
    EXPECT_EQ(Keys(p.ToJson()), kProfileKeys);
}

TEST(PlayerData, ShortBagIsCompletedEvenWithoutAConfiguration) {
    for (const char* bag : {R"([])", R"([5])", R"([5, 6])"}) {
        // No configuration is passed, so the three slots must come from the loading code itself.
        const PlayerData p =
            PlayerData::FromJson(nlohmann::json::parse(std::string(R"({"bag": )") + bag + "}"));
        EXPECT_EQ(p.bag.size(), 3u) << bag;
    }
}

TEST(PlayerData, CorruptInputIsRejectedWithAClearError) {
    const std::string rufo = R"("heroId":"rufo")";
    // The cases fail at different stages: Base64 decoding, JSON parsing, the type of a member or
    // its range. 70000 exceeds 65535, 300 exceeds a byte's 255, and quest states end at 2. An
    // out-of-range number has to be refused, since narrowing 300 to a byte would quietly load 44.
    struct Case {
        const char* what;
        std::string text; // the stored text (already Base64 unless said otherwise)
    } cases[] = {
        {"not Base64", "this is not base64!"},
        {"truncated Base64", Base64::Encode("{\"coins\":1}").substr(0, 7)},
        {"Base64 of non-JSON", Base64::Encode("hello")},
        {"Base64 of truncated JSON", Base64::Encode("{\"coins\":")},
        {"JSON array", Base64::Encode("[1,2,3]")},
        {"JSON string", Base64::Encode("\"profile\"")},
        {"wrong type: coins", Base64::Encode(R"({"coins":"many"})")},
        {"wrong type: heroId", Base64::Encode(R"({"heroId":7})")},
        {"wrong type: worlds", Base64::Encode(R"({"worlds":{"id":1}})")},
        {"wrong type: level time", Base64::Encode(R"({"worlds":[{"levels":[{"time":"x"}]}]})")},
        {"wrong type: bag entry", Base64::Encode(R"({"bag":[1,"2",3]})")},
        {"wrong type: achievments", Base64::Encode(R"({"achievments":[]})")},
        {"huge level", Base64::Encode(R"({"level":70000})")},
        {"huge coins", Base64::Encode(R"({"coins":99999999999999999999})")},
        {"float coins", Base64::Encode(R"({"coins":1e40})")},
        {"bag entry over a byte", Base64::Encode(R"({"bag":[1,2,300]})")},
        {"negative crystals", Base64::Encode(R"({"crystals":-1})")},
        {"quest state 3", Base64::Encode(R"({"achievments":{"main":{"rewarded":[3]}}})")},
        {"invalid UTF-8", Base64::Encode("{\"heroId\":\"\xff\xfe\"}")},
        {"NaN-like", Base64::Encode(R"({"sensitivity01":NaN})")},
    };
    for (const auto& c : cases) {
        try {
            PlayerData::Decode(c.text, &Shipped());
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const engine::LoadError& e) {
            // Whatever the stage, the caller sees one exception type naming the same source, so a
            // single handler is enough.
            EXPECT_EQ(e.File(), "profile") << c.what;
        }
    }
    try {
        // With zero-based indexes the bad value lies in the second level of the second world. The
        // empty objects before it pass, since missing keys are no error. Level coins may not be
        // negative, though the profile's own coins may, as Played() uses -5.
        PlayerData::Decode(Base64::Encode(R"({"worlds":[{},{"levels":[{},{"coins":-4}]}]})"));
        ADD_FAILURE();
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(e.Place(), "/worlds/1/levels/1/coins");
    }
}

TEST(PlayerData, ProfileOfAnOlderConfigurationIsExtendedKeepingResults) {
    // A copy, since Shipped() hands out a shared configuration that the other tests read.
    Configuration old = Shipped();
    old.worlds.resize(2);
    // The count and the vector are shortened together to keep the configuration consistent.
    old.worlds[0].levelsCount = 3;
    old.worlds[0].levels.resize(3);
    old.mobsAchievements.resize(2);
    old.levelsAchievements.clear();
    PlayerData p(old);
    p.GetLevelByID(1, 2).completed = true;
    p.GetLevelByID(1, 2).coins = 17;
    // Relies on world 2 having at least ten levels; with fewer, the lookup would clamp and
    // worlds[1].levels[9] below would not be this record.
    p.GetLevelByID(2, 10).time = 42.0f;
    p.achievments.mobs.rewarded = {2, 1};
    p.achievments.mobs.level = 1;
    p.currentWorldId = 2;

    const PlayerData now = PlayerData::Decode(p.Encode(), &Shipped());
    ASSERT_EQ(now.worlds.size(), Shipped().worlds.size());
    for (size_t w = 0; w < now.worlds.size(); ++w) {
        EXPECT_EQ(now.worlds[w].levelsCount, Shipped().worlds[w].levelsCount);
        ASSERT_EQ(now.worlds[w].levels.size(), Shipped().worlds[w].levelsCount);
        EXPECT_EQ(now.worlds[w].levels.back().name, Shipped().worlds[w].levels.back().name);
    }
    EXPECT_TRUE(now.worlds[0].levels[1].completed);
    EXPECT_EQ(now.worlds[0].levels[1].coins, 17);
    EXPECT_EQ(now.worlds[1].levels[9].time, 42.0f);
    for (int i = 0; i < Configuration::kQuestLists; ++i)
        EXPECT_EQ(now.achievments.ByIndex(i).rewarded.size(), Shipped().AchievementList(i).size()) << i;
    EXPECT_EQ(now.achievments.mobs.rewarded[0], 2);
    EXPECT_EQ(now.achievments.mobs.rewarded[1], 1);
    // The old profile had two mob quests; the third is new to it and starts at 0, while the first
    // two keep their states and positions.
    EXPECT_EQ(now.achievments.mobs.rewarded[2], 0);
    EXPECT_EQ(now.achievments.mobs.level, 1);
    EXPECT_EQ(now.currentWorldId, 2);
}

TEST(PlayerData, FitToClampsOutOfRangeProgress) {
    PlayerData p(Shipped());
    p.currentWorldId = 200;
    p.level = 0;
    p.achievments.main.level = 99;
    p.ownedHeroCodes.clear();
    p.FitTo(Shipped());
    // World ids count from 1, so the last valid id equals the number of worlds; a quest level is a
    // zero-based index, so its limit is the list size minus one.
    EXPECT_EQ(p.currentWorldId, Shipped().worlds.size());
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.achievments.main.level, static_cast<int>(Shipped().mainAchievements.size()) - 1);
    // The emptied list gets rufo back, so the fitted profile owns a hero again.
    EXPECT_TRUE(p.IsOwned(Shipped().GetHero("rufo")));
}

TEST(PlayerData, LookupsClamp) {
    PlayerData p(Shipped());
    EXPECT_EQ(p.GetLevelByID(0, 0).name, "1-1");
    // World and level are clamped in turn: 99 becomes world 6, then the last level of that world.
    // Ids of zero or less go to the first.
    EXPECT_EQ(p.GetLevelByID(99, 99).name, "6-6");
    EXPECT_EQ(p.GetWorldById(-1).id, 1);
    p.GetLevelByID(3, 4).coins = 9;
    EXPECT_EQ(p.worlds[2].levels[3].coins, 9); // the profile's own record
    // At this limit LevelUp must stay put; adding one to an unsigned 16-bit value would wrap to 0,
    // which FitTo would then turn into level 1.
    p.level = 65535;
    p.LevelUp();
    EXPECT_EQ(p.level, 65535);
}

} // namespace
} // namespace game
