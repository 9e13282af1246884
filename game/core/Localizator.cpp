/*
 * Loads one language table at a time and answers key lookups from it. LoadText picks the code,
 * reads the resource, lets ParseTable check it and swaps the result in; isReady is true only after
 * all of that worked. Subscribers are kept with integer tokens and called after a load that asks
 * for it. The device language is shared by all instances and has to be set before a load that
 * relies on it.
 */
#include "game/core/Localizator.hpp"

#include <algorithm>

#include "engine/core/Assets.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Resources.hpp"
#include "game/core/JsonFields.hpp"

namespace game {
namespace {
std::string& DeviceLanguage() {
    static std::string code = "en";
    return code;
}
} // namespace

Localizator::Localizator(std::string language, std::string supportedLanguages,
                         std::vector<SpecificFont> specificFonts)
    : m_specificFonts(std::move(specificFonts)) {
    // Nobody can have subscribed to an object still being built, so no notification is requested.
    LoadText(std::move(language), supportedLanguages, false);
}

void Localizator::SetDeviceLanguage(std::string code) {
    DeviceLanguage() = std::move(code);
}

// The two letters must be followed by the end or a separator, so "RU-ru" gives "ru" but "rus"
// gives "en".
std::string Localizator::GetSystemLanguageCode() {
    const std::string& d = DeviceLanguage();
    // Codes come as "ru", "ru_RU.UTF-8" or "ru-RU"; case does not matter.
    if (d.size() >= 2 && (d[0] == 'r' || d[0] == 'R') && (d[1] == 'u' || d[1] == 'U') &&
        (d.size() == 2 || d[2] == '_' || d[2] == '-' || d[2] == '.' || d[2] == '@'))
        return "ru";
    return "en";
}

std::pair<std::string, std::unordered_map<std::string, std::string>>
Localizator::ParseTable(std::string_view text, const std::string& file) {
    // With exceptions turned off, a syntax error yields a discarded value, which becomes a
    // LoadError like the other faults here.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw engine::LoadError(file, "", "not a JSON document");
    JsonFields f(file, doc, "");
    std::string language;
    if (!f.Read("language", language)) f.Fail("/language", "missing");
    struct Item {
        std::string key, value;
    };
    // The items pass through a list so that a repeated key can be reported by position: a repeat
    // in the third item fails at /items/2/key.
    std::vector<Item> items;
    f.ReadRecords("items", items, [](JsonFields& itf, Item& it, size_t) {
        if (!itf.Read("key", it.key)) itf.Fail(itf.PathOf("key"), "missing");
        if (!itf.Read("value", it.value)) itf.Fail(itf.PathOf("value"), "missing");
    });
    std::unordered_map<std::string, std::string> table;
    table.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        if (!table.emplace(std::move(items[i].key), std::move(items[i].value)).second)
            f.Fail("/items/" + std::to_string(i) + "/key", "repeated key");
    return {std::move(language), std::move(table)};
}

void Localizator::LoadText(std::string language, std::string_view supportedLanguages, bool change) {
    isReady = false;
    if (language.empty()) language = GetSystemLanguageCode();
    if (supportedLanguages.find(language) == std::string_view::npos) language = defaultLang;
    lang = language;
    // The old table goes before the new one is read, so a failed load cannot leave text of the
    // previous language behind.
    strings.clear();
    const std::string path = "Text/" + lang;
    if (auto text = engine::Resources::LoadText(path)) {
        try {
            auto [tableLang, table] = ParseTable(*text, path);
            lang = std::move(tableLang);
            strings = std::move(table);
            isReady = true;
        } catch (const engine::LoadError& e) {
            engine::AssetFailed(e);
        }
    } else {
        engine::AssetFailed(engine::LoadError(path, "", "language table not found"));
    }
    if (change && !onChangeLangage.empty()) {
        // Copy the tokens: a subscriber may unsubscribe while we go through them.
        std::vector<int> tokens;
        tokens.reserve(onChangeLangage.size());
        for (const auto& [token, fn] : onChangeLangage)
            tokens.push_back(token);
        for (int token : tokens) {
            // Each token is looked up again because an earlier callback may have removed it. A
            // subscriber added during this round is not among the copied tokens and waits for the
            // next change.
            auto it = std::find_if(onChangeLangage.begin(), onChangeLangage.end(),
                                   [token](const auto& e) { return e.first == token; });
            if (it != onChangeLangage.end()) {
                // The call runs on a copy: a callback that unsubscribes itself would otherwise
                // destroy the function while it is running.
                auto fn = it->second;
                if (fn) fn();
            }
        }
    }
}

// The reference points into the table or at the static marker. LoadText clears the table, so
// callers must not keep it across a load.
const std::string& Localizator::GetString(std::string_view key) const {
    static const std::string missing(kMissing);
    if (!isReady) return missing;
    auto it = strings.find(std::string(key));
    if (it != strings.end()) return it->second;
    if (engine::StrictAssets())
        throw engine::LoadError("Text/" + lang, "key \"" + std::string(key) + "\"", "no text for this key");
    return missing;
}

std::string Localizator::GetSpecificFont() const {
    for (const auto& f : m_specificFonts)
        if (f.lang == lang) return f.font;
    return {};
}

int Localizator::Subscribe(std::function<void()> callback) {
    // Tokens start at 1, which leaves 0 free to mean "not subscribed".
    const int token = nextToken++;
    onChangeLangage.emplace_back(token, std::move(callback));
    return token;
}

void Localizator::Unsubscribe(int token) {
    std::erase_if(onChangeLangage, [token](const auto& e) { return e.first == token; });
}

} // namespace game
