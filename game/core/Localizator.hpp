#pragma once
// The current language and its key-to-text table, loaded from the resource "Text/" + code.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/Configuration.hpp"

namespace game {

class Localizator {
public:
    /// What a missing key (or a lookup with no table) reads as.
    static constexpr std::string_view kMissing = "[missing]";
    static constexpr std::string_view kDefaultLang = "en";

    /// Loads the table for `language` (empty = the device language) at once.
    Localizator(std::string language, std::string supportedLanguages,
                std::vector<SpecificFont> specificFonts);

    /// Empty `language` means the device language; one not contained in `supportedLanguages` becomes
    /// "en". Loads "Text/" + code; the table's own `language` becomes the current code. With `change`,
    /// every subscriber is told afterwards. A missing or invalid table logs the error and leaves the
    /// localiser not ready (every lookup reads "[missing]").
    void LoadText(std::string language, std::string_view supportedLanguages, bool change = false);

    /// Whether the current table has `key`.
    bool Has(std::string_view key) const { return strings.find(std::string(key)) != strings.end(); }
    /// The text of `key`, or "[missing]".
    const std::string& GetString(std::string_view key) const;
    /// The font path of the first specific font of the current language, or empty.
    std::string GetSpecificFont() const;

    const std::string& Language() const { return lang; }
    bool IsReady() const { return isReady; }

    /// Language-change notification: returns a token for Unsubscribe. Subscribers are called in
    /// the order they came; one may unsubscribe itself or others while being called.
    int Subscribe(std::function<void()> callback);
    void Unsubscribe(int token);

    /// "ru" when the device language is Russian, "en" otherwise.
    static std::string GetSystemLanguageCode();
    /// The device language as the app found it (--lang or LANG, e.g. "ru_RU.UTF-8" or "en").
    static void SetDeviceLanguage(std::string code);

    /// Parses a table document: key -> text and its language. Throws engine::LoadError naming `file`
    /// and the JSON path of a bad or repeated item.
    static std::pair<std::string, std::unordered_map<std::string, std::string>>
    ParseTable(std::string_view text, const std::string& file);

private:
    std::string lang;
    std::string defaultLang = std::string(kDefaultLang);
    std::unordered_map<std::string, std::string> strings;
    bool isReady = false;
    std::vector<SpecificFont> m_specificFonts;
    std::vector<std::pair<int, std::function<void()>>> onChangeLangage;
    int nextToken = 1;
};

} // namespace game
