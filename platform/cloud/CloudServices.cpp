#include "platform/cloud/CloudServices.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace platform {
namespace {

constexpr const char* kServicesFile = "services.json";

// Valid UTF-8 without NUL bytes: what a cloud string variable can hold.
bool IsText(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0)
            extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, cp = c & 0x07;
        else
            return false;
        if (i + static_cast<size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = cp << 6 | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not text.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

} // namespace

CloudServices::CloudServices(std::filesystem::path dir, std::string name)
    : folder(std::move(dir)), playerName(std::move(name)) {
    queue.reserve(8);
    delivering.reserve(8);
    LoadServices();
}

bool CloudServices::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

void CloudServices::Initialize(bool cloudSaveOn, bool autoSignIn, bool autoCloudLoad) {
    cloudSave = cloudSaveOn;
    if (autoSignIn) signedIn = true;
    initialized = true;
    Queue([this] {
        if (onInitializeComplete) onInitializeComplete();
    });
    if (autoCloudLoad) LoadFromCloud();
}

void CloudServices::LoadFromCloud() {
    bool ok = signedIn && cloudSave;
    if (ok) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string key = it->path().filename().string();
            if (!IsValidKey(key) || !it->is_regular_file(ec)) continue;
            if (dirty.contains(key)) continue; // a value set since the last save is newer than the stored one
            auto text = engine::ReadFile(it->path());
            if (!text || !IsText(*text)) {
                const auto aside = engine::KeepAside(it->path());
                engine::Log(it->path().string() + ": unreadable cloud value, kept aside as " +
                            aside.string());
                values.erase(key);
                ok = false;
                continue;
            }
            values[key] = std::move(*text);
        }
    }
    Queue([this, ok] {
        if (onCloudLoadComplete) onCloudLoadComplete(ok);
    });
}

void CloudServices::SaveToCloud() {
    bool ok = signedIn && cloudSave;
    if (ok) {
        for (auto it = dirty.begin(); it != dirty.end();) {
            auto v = values.find(*it);
            const std::string_view content =
                v == values.end() ? std::string_view{} : std::string_view(v->second);
            if (!engine::WriteFileAtomic(FileOf(*it), content)) {
                engine::Log(FileOf(*it).string() + ": could not save the cloud value");
                ok = false;
                ++it;
                continue;
            }
            it = dirty.erase(it);
        }
    }
    Queue([this, ok] {
        if (onCloudSaveComplete) onCloudSaveComplete(ok);
    });
}

std::string CloudServices::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values.find(key);
    return it == values.end() ? std::string(fallback) : it->second;
}

void CloudServices::SetString(std::string_view key, std::string_view value) {
    if (!IsValidKey(key)) {
        engine::Log("cloud: ignored a value with the invalid key \"" + std::string(key) + "\"");
        return;
    }
    values[std::string(key)] = std::string(value);
    dirty.emplace(key);
}

std::filesystem::path CloudServices::KeepAsideValue(std::string_view key) {
    if (!IsValidKey(key)) return {};
    auto it = values.find(key);
    std::filesystem::path kept;
    const auto file = FileOf(key);
    const auto stored = engine::ReadFile(file);
    if (it != values.end() && stored && *stored == it->second) {
        kept = engine::KeepAside(file);
    } else if (it != values.end()) {
        for (int n = 1; n < 10000 && kept.empty(); ++n) {
            auto aside = file;
            aside += ".bad-" + std::to_string(n);
            std::error_code ec;
            if (std::filesystem::exists(aside, ec)) continue;
            if (engine::WriteFileAtomic(aside, it->second)) kept = aside;
            break;
        }
    }
    if (it != values.end()) values.erase(it);
    dirty.erase(std::string(key));
    return kept;
}

std::string CloudServices::PlayerId() const {
    return signedIn ? std::string(kLocalPlayerId) : std::string();
}

std::string CloudServices::PlayerName() const {
    return signedIn ? playerName : std::string();
}

std::string CloudServices::GetPlayerName(std::string_view playerId) const {
    return playerId == kLocalPlayerId ? playerName : std::string();
}

void CloudServices::UnlockAchievement(int position) {
    if (!signedIn || position < 0) return;
    if (achievements.insert(position).second) SaveServices();
}

bool CloudServices::IsAchievementUnlocked(int position) const {
    return achievements.contains(position);
}

void CloudServices::ReportTotalScore(std::int64_t score) {
    if (!signedIn || score <= totalScore) return;
    totalScore = score;
    SaveServices();
}

void CloudServices::LoadServices() {
    const auto file = folder / kServicesFile;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    auto text = engine::ReadFile(file);
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const bool good = doc.is_object() && doc.value("achievements", nlohmann::json::array()).is_array() &&
                      doc.value("totalScore", nlohmann::json(0)).is_number_integer();
    if (!good) {
        engine::Log(file.string() + ": unreadable, kept aside as " + engine::KeepAside(file).string());
        return;
    }
    for (const auto& a : doc.value("achievements", nlohmann::json::array()))
        if (a.is_number_integer() && a.get<std::int64_t>() >= 0 && a.get<std::int64_t>() < 1000)
            achievements.insert(a.get<int>());
    totalScore = doc.value("totalScore", std::int64_t{0});
}

bool CloudServices::SaveServices() {
    nlohmann::json doc = {{"achievements", achievements}, {"totalScore", totalScore}};
    return engine::WriteFileAtomic(folder / kServicesFile, doc.dump());
}

void CloudServices::Pump() {
    if (queue.empty()) return;
    // Swap so that events raised by a handler wait for the next Pump; both buffers keep their
    // capacity, so a steady stream of events does not allocate.
    delivering.swap(queue);
    for (auto& event : delivering)
        event();
    delivering.clear();
}

} // namespace platform
