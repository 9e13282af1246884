// Every text key the game shows is in both shipped language tables: the keys the templates name
// (a LocalizedText's key, and the key fields of the windows and the items), the ones the
// configuration and the enemy list name (world, level, quest, boost and enemy names and texts), and
// the literal keys the code looks up. A key missing from a table shows the "missing" text to the
// player in that language.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/Resources.hpp"
#include "game/core/Localizator.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
const fs::path kSource = SB_SOURCE_DIR;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> TableKeys(const char* lang) {
    const std::string path = std::string("Text/") + lang;
    auto [language, table] = Localizator::ParseTable(ReadFile(kSource / "assets" / (path + ".json")), path);
    EXPECT_EQ(language, lang);
    std::set<std::string> keys;
    for (const auto& [k, v] : table)
        keys.insert(k);
    return keys;
}

// A field that names a text key: "key" on a LocalizedText (or another component that shows one),
// and key fields such as keyName, keyDescription, keyOptions.
bool KeyField(const std::string& name) {
    return name == "key" || (name.size() > 3 && name.compare(0, 3, "key") == 0 && std::isupper(name[3]));
}

// Collects every key-naming string in a JSON document, with where it was found.
void Collect(const nlohmann::json& j, const std::string& where, std::map<std::string, std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (KeyField(it.key()) && it->is_string() && !it->get<std::string>().empty())
                out.emplace(it->get<std::string>(), where + " (" + it.key() + ")");
            Collect(*it, where, out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j)
            Collect(e, where, out);
    }
}

std::map<std::string, std::string> UsedKeys() {
    std::map<std::string, std::string> used;
    for (const auto& e : fs::recursive_directory_iterator(kSource / "assets" / "templates"))
        if (e.path().extension() == ".json")
            Collect(nlohmann::json::parse(ReadFile(e.path())), fs::relative(e.path(), kSource).string(), used);
    for (const char* file : {"assets/configuration.json", "assets/enemies.json"})
        Collect(nlohmann::json::parse(ReadFile(kSource / file)), file, used);
    // The code's own lookups: every literal in a GetString(...) call (a choice of two included), and
    // the authored defaults of its key fields (std::string key... = "..."), read line by line.
    const std::regex literal(R"re("([a-z][a-z0-9_]*)")re");
    const std::regex field(R"re((key[A-Z]\w*|key)\s*=\s*"([a-z][a-z0-9_]*)")re");
    for (const auto& e : fs::recursive_directory_iterator(kSource / "game")) {
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".hpp") continue;
        std::istringstream lines(ReadFile(e.path()));
        const std::string where = fs::relative(e.path(), kSource).string();
        for (std::string line; std::getline(lines, line);) {
            if (const size_t at = line.find("GetString("); at != std::string::npos) {
                const std::string args = line.substr(at, line.find(')', at) - at);
                for (std::sregex_iterator l(args.begin(), args.end(), literal), end; l != end; ++l)
                    used.emplace((*l)[1], where);
            }
            if (line.find("std::string key") != std::string::npos)
                for (std::sregex_iterator m(line.begin(), line.end(), field), end; m != end; ++m)
                    used.emplace((*m)[2], where);
        }
    }
    return used;
}

TEST(TextKeys, EveryKeyTheGameShowsIsInBothLanguageTables) {
    const auto used = UsedKeys();
    // The scan finds what it should: keys of each kind of source.
    for (const char* known : {"resume", "options", "world_green_forest", "enemy_walker", "level_up", "coming_soon",
                              "received", "locked_bonus_notice"})
        EXPECT_TRUE(used.contains(known)) << "the scan missed " << known;
    for (const char* lang : {"en", "ru"}) {
        const auto keys = TableKeys(lang);
        for (const auto& [key, where] : used)
            EXPECT_TRUE(keys.contains(key)) << "\"" << key << "\" (" << where << ") is not in Text/" << lang;
    }
}

} // namespace
} // namespace game
