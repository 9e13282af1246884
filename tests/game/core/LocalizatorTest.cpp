/*
 * Exercises language choice, table parsing, text lookup and change notices against the project's
 * asset folder or a temporary one. A Localizator picks its language from the requested code, the
 * device language and the supported list, then loads the table for it. ParseTable does the strict
 * checking and throws, while construction logs the failure and leaves the object not ready. The
 * assets folder, device language and log sink are shared by the whole process, so the fixture puts
 * them back after each test.
 */
#include "game/core/Localizator.hpp"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Assets.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Resources.hpp"

namespace game {
namespace {

class LocalizatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetAssetsDir(std::filesystem::path(SB_SOURCE_DIR) / "assets");
        // The sink captures this fixture, so TearDown must take it out before log is destroyed;
        // otherwise the next log line would write into a dead object.
        oldSink = engine::SetLogSink([this](std::string_view l) { log.emplace_back(l); });
    }
    void TearDown() override {
        Localizator::SetDeviceLanguage("en");
        engine::Resources::SetAssetsDir(std::filesystem::path(SB_SOURCE_DIR) / "assets");
        engine::SetLogSink(std::move(oldSink));
    }
    std::vector<std::string> log;
    std::function<void(std::string_view)> oldSink;
};

TEST_F(LocalizatorTest, LanguageChoice) {
    // The requested code wins over the device: device en with request ru gives ru. An unsupported
    // request goes to en and not back to the device, as ru with request de shows. Device names are
    // cut at the underscore or hyphen and compared whole, so ru_RU.UTF-8 matches ru but rus does
    // not.
    struct Case {
        const char* device;
        const char* requested;
        const char* supported;
        const char* expected;
    } cases[] = {
        {"ru_RU.UTF-8", "", "ru,en", "ru"}, {"ru", "", "ru,en", "ru"},
        {"de_DE.UTF-8", "", "ru,en", "en"}, {"", "", "ru,en", "en"},
        {"en", "ru", "ru,en", "ru"},        {"ru", "de", "ru,en", "en"},
        {"ru", "ru", "en", "en"},           {"rus", "", "ru,en", "en"},
        {"ru-RU", "", "ru,en", "ru"},
    };
    for (const auto& c : cases) {
        Localizator::SetDeviceLanguage(c.device);
        Localizator loc(c.requested, c.supported, {});
        EXPECT_EQ(loc.Language(), c.expected) << c.device << " / " << c.requested << " / " << c.supported;
        EXPECT_TRUE(loc.IsReady());
    }
}

TEST_F(LocalizatorTest, LooksUpTextsAndFallsBackToMissing) {
    engine::StrictAssetsScope standIns(false); // stand-ins for broken files are what this shows
    Localizator en("en", "ru,en", {});
    EXPECT_EQ(en.GetString("level_up"), "Level up!");
    EXPECT_EQ(en.GetString("no_such_key"), "[missing]");
    EXPECT_EQ(en.GetString(""), "[missing]");
    Localizator ru("ru", "ru,en", {});
    EXPECT_EQ(ru.GetString("level_up"), "Новый уровень!");
}

TEST_F(LocalizatorTest, MissingTableLeavesItNotReady) {
    engine::StrictAssetsScope standIns(false); // stand-ins for broken files are what this shows
    // The process id keeps test programs running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("sb-loc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Text");
    engine::Resources::SetAssetsDir(dir);
    Localizator none("en", "ru,en", {});
    EXPECT_FALSE(none.IsReady());
    EXPECT_EQ(none.GetString("level_up"), "[missing]");
    // Asserted, since back() on an empty vector is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("Text/en"), std::string::npos);

    // A table with a repeated key is invalid content, named by its place.
    std::ofstream(dir / "Text" / "en.json")
        << R"({"language":"en","items":[{"key":"a","value":"1"},{"key":"a","value":"2"}]})";
    // One repeated key makes the whole table unusable, rather than letting the first or the last
    // value win.
    Localizator repeated("en", "ru,en", {});
    EXPECT_FALSE(repeated.IsReady());
    EXPECT_NE(log.back().find("/items/1/key"), std::string::npos) << log.back();
    std::filesystem::remove_all(dir);
}

TEST_F(LocalizatorTest, ParseTableErrorsNameThePlace) {
    // Places are JSON pointers with zero-based indexes, and an absent member is named as if it
    // were there: an entry with only a key is reported at /items/0/value. For a repeated key the
    // later entry is blamed.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"items":[]})", "/language"},
        {R"({"language":"en","items":{}})", "/items"},
        {R"({"language":"en","items":[{"key":"a"}]})", "/items/0/value"},
        {R"({"language":"en","items":[{"key":"a","value":"x"},{"value":"y"}]})", "/items/1/key"},
        {R"({"language":"en","items":[{"key":"a","value":3}]})", "/items/0/value"},
        {R"({"language":"en","items":[{"key":"a","value":"x"},{"key":"a","value":"y"}]})", "/items/1/key"},
    };
    for (const auto& [text, place] : cases) {
        try {
            Localizator::ParseTable(text, "Text/xx");
            // Reached only when nothing was thrown; without it an accepted bad table would pass
            // unnoticed.
            ADD_FAILURE() << text;
        } catch (const engine::LoadError& e) {
            EXPECT_EQ(e.Place(), place) << text;
            EXPECT_EQ(e.File(), "Text/xx");
        }
    }
    // Text that is not JSON at all must surface as LoadError too, not as the JSON library's own
    // exception.
    EXPECT_THROW(Localizator::ParseTable("{", "Text/xx"), engine::LoadError);
}

TEST_F(LocalizatorTest, SwitchNotifiesSubscribersOnlyWhenAskedTo) {
    Localizator loc("en", "ru,en", {});
    std::vector<std::string> seen;
    const int a = loc.Subscribe([&] { seen.push_back("a:" + loc.Language()); });
    // Declared before the lambda, which captures b by reference and reads the id that Subscribe
    // has returned by the time of the first notice.
    int b = 0;
    b = loc.Subscribe([&] {
        seen.push_back("b");
        loc.Unsubscribe(b); // a subscriber may leave while being told
    });
    loc.Subscribe([&] { seen.push_back("c:" + loc.GetString("level_up")); });
    // Loads ru silently. The next call loads the same language again and still notifies, so the
    // flag decides and not a change of language.
    loc.LoadText("ru", "en,ru", false);
    EXPECT_TRUE(seen.empty());
    loc.LoadText("ru", "en,ru", true);
    // c coming after b shows that a removal during the round skips nobody, and the recorded texts
    // show that language and table are in place before the callbacks run.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:ru", "b", "c:Новый уровень!"}));
    seen.clear();
    loc.Unsubscribe(a);
    loc.LoadText("en", "en,ru", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"c:Level up!"}));
}

TEST_F(LocalizatorTest, SpecificFontFollowsTheLanguage) {
    Localizator loc("ru", "ru,en", {{"ru", "fonts/DejaVuSans.ttf"}});
    EXPECT_EQ(loc.GetSpecificFont(), "fonts/DejaVuSans.ttf");
    // en has no entry in the font map, so the ru font must not linger.
    loc.LoadText("en", "ru,en", true);
    EXPECT_EQ(loc.GetSpecificFont(), "");
}

std::map<std::string, std::string> Table(const char* lang) {
    const std::string path = std::string("Text/") + lang;
    auto text = engine::Resources::LoadText(path);
    EXPECT_TRUE(text.has_value()) << path;
    // The {} used for an unreadable file lacks /language, so ParseTable throws and the test ends
    // there instead of comparing an empty table.
    auto [language, table] = Localizator::ParseTable(text.value_or("{}"), path);
    EXPECT_EQ(language, lang);
    return {table.begin(), table.end()};
}

TEST_F(LocalizatorTest, ShippedTablesHaveTheSameKeysAndEveryNamedKey) {
    const auto en = Table("en");
    const auto ru = Table("ru");
    std::set<std::string> enKeys, ruKeys;
    const std::regex keyForm("[a-z][a-z0-9_]*");
    for (const auto& [k, v] : en) {
        enKeys.insert(k);
        EXPECT_TRUE(std::regex_match(k, keyForm)) << k;
        EXPECT_FALSE(v.empty()) << k;
    }
    for (const auto& [k, v] : ru) {
        ruKeys.insert(k);
        EXPECT_FALSE(v.empty()) << k;
    }
    // Equal sets carry the key form and the named keys, both checked on en alone, over to ru.
    EXPECT_EQ(enKeys, ruKeys);
    for (const char* key : {"i_prep",
                            "i_init",
                            "i_load",
                            "i_launch",
                            "level_up",
                            "level_locked",
                            "open_bonus_loc",
                            "boost_health_desc",
                            "boost_hammers_desc",
                            "boost_checkpoint_desc",
                            "got_achievement",
                            "insufficient_funds",
                            "char_selected",
                            "selected",
                            "enabled",
                            "you_have",
                            "watch",
                            "skill_up",
                            "max_level",
                            "sp_lacks",
                            "max_skill_reached",
                            "level",
                            "history",
                            "characters",
                            "locations",
                            "bosses",
                            "enemies",
                            "items",
                            "objects",
                            "obstacles",
                            "credits",
                            "pause",
                            "resume",
                            "restart",
                            "map",
                            "next",
                            "retry",
                            "settings",
                            "quests",
                            "shop",
                            "upgrade"})
        EXPECT_TRUE(enKeys.contains(key)) << key;
}

TEST_F(LocalizatorTest, PrivacyTextsExistForBothLanguages) {
    for (const char* path : {"Text/pp_en", "Text/pp_ru"}) {
        auto text = engine::Resources::LoadText(path);
        // Asserted because the next line dereferences text; size() counts bytes, so Cyrillic
        // letters count double in UTF-8.
        ASSERT_TRUE(text.has_value()) << path;
        EXPECT_GT(text->size(), 500u) << path;
    }
}

} // namespace
} // namespace game
