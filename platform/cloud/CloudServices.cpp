/*
 * Holds saved values in memory and mirrors them to a folder, one file per key, with achievements
 * and the best total score in a JSON file beside them. SetString changes memory and marks the key
 * dirty; SaveToCloud writes the dirty keys, and LoadFromCloud reads in the others. A stored file
 * that cannot be read is refused for saving, and one with bad content is moved aside, so that a
 * later save does not destroy it. Completion events are queued and reach their handlers in Pump.
 */
#include "platform/cloud/CloudServices.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/StoreProblems.hpp"

namespace platform {
namespace {

// The dot makes this name an invalid key, so no saved value can share it and LoadFromCloud passes
// over it.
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
        // The lead byte gives the number of bytes that follow and the top bits of the code point.
        // For E2 82 AC, extra is 2 and cp starts at 2; the next bytes make it 0x82 and then
        // 0x20AC.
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
        // A sequence cut short by the end of the text is refused before the loop would read past
        // it.
        if (i + static_cast<size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = cp << 6 | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not text.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is the smallest value that needs each length: C0 80 decodes to 0, below the 0x80 of
        // two-byte forms, and is refused.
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
    // The filter limits the cleanup to names used for values and the services file, so it runs
    // before either is read.
    engine::RemoveStaleTemporaries(folder, [](std::string_view n) { return IsValidKey(n) || n == kServicesFile; });
    LoadServices();
}

// Keys become file names, so dots and path separators are left out along with everything else but
// letters, digits, _ and -.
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
    // False leaves the sign-in state as it was; it does not sign out.
    if (autoSignIn) signedIn = true;
    initialized = true;
    // Each event is raised through a copy of its handler: a handler may replace or clear itself.
    Queue([this] {
        if (auto handler = onInitializeComplete) handler();
    });
    // Comes after the event above is queued, so handlers hear of initialization before the load
    // result.
    if (autoCloudLoad) LoadFromCloud();
}

void CloudServices::LoadFromCloud() {
    // Signed out or with cloud saving off, nothing is read, yet the completion event is still
    // queued, with false.
    bool ok = signedIn && cloudSave;
    if (ok) {
        const engine::FolderListing listing = engine::ListFolder(folder);
        if (listing.status == engine::ReadStatus::Failed) {
            // Whatever is stored may be fine: refuse to save over any of it rather than start afresh.
            refuseAll = listing.error;
            engine::ReportStoreProblem("could not load the saved game: " + listing.error +
                                       "; nothing is saved in this run");
            ok = false;
        }
        for (const engine::FolderEntry& entry : listing.entries) {
            const std::string& key = entry.name;
            if (!IsValidKey(key) || !entry.regularFile) continue;
            if (dirty.contains(key)) continue; // a value set since the last save is newer than the stored one
            const auto file = FileOf(key);
            engine::FileRead read = engine::ReadWholeFile(file);
            // A file that vanished between listing and reading is not a failure.
            if (read.status == engine::ReadStatus::Missing) continue;
            if (read.status == engine::ReadStatus::Failed) {
                refused[key] = read.error;
                engine::ReportStoreProblem("could not load the saved game: " + read.error +
                                           "; it is left as it is and not saved over in this run");
                // Drops a value from an earlier load, so GetString gives the caller's fallback
                // instead of stale data.
                values.erase(key);
                ok = false;
                continue;
            }
            if (!IsText(read.text)) {
                // Once the bad file is out of the way the key can be saved again; only when moving
                // it fails is the key refused.
                const engine::KeptAside aside = engine::KeepAside(file);
                if (aside.path.empty()) {
                    refused[key] = aside.error;
                    engine::ReportStoreProblem(file.string() + ": not a saved value, and it could not be kept aside (" +
                                               aside.error + "); it is not saved over in this run");
                } else {
                    engine::ReportStoreProblem(file.string() + ": not a saved value; kept aside as " +
                                               aside.path.string());
                }
                values.erase(key);
                ok = false;
                continue;
            }
            values[key] = std::move(read.text);
        }
    }
    // One bad key makes the result false, although the values that did load stay available.
    Queue([this, ok] {
        if (auto handler = onCloudLoadComplete) handler(ok);
    });
}

void CloudServices::SaveToCloud() {
    bool ok = signedIn && cloudSave;
    if (ok) {
        // A key leaves the set only after its file is written, so refused and failed keys stay
        // dirty and are tried again at the next save.
        for (auto it = dirty.begin(); it != dirty.end();) {
            const std::string why = SaveRefusal(*it);
            if (!why.empty()) {
                // Said once when the load failed; the value stays in memory, the stored file untouched.
                ok = false;
                ++it;
                continue;
            }
            auto v = values.find(*it);
            const std::string_view content =
                v == values.end() ? std::string_view{} : std::string_view(v->second);
            if (const engine::StoreResult r = engine::WriteFileAtomic(FileOf(*it), content); !r) {
                engine::ReportStoreProblem("could not save the game: " + r.error);
                ok = false;
                ++it;
                continue;
            }
            it = dirty.erase(it);
        }
    }
    lastSaveOk = ok;
    Queue([this, ok] {
        if (auto handler = onCloudSaveComplete) handler(ok);
    });
}

std::string CloudServices::SaveRefusal(std::string_view key) const {
    // The folder-wide refusal comes first, as no single file could be examined then. An empty
    // result means the key may be saved.
    if (!refuseAll.empty()) return refuseAll;
    auto it = refused.find(key);
    return it == refused.end() ? std::string() : it->second;
}

engine::FileRead CloudServices::ReadStored(std::string_view key) const {
    if (!IsValidKey(key)) return {};
    return engine::ReadWholeFile(FileOf(key));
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
    // The mark also shields the new value from a later load, which skips dirty keys.
    dirty.emplace(key);
}

// Takes a value out of use but preserves its content: the stored file if there is one, else a copy
// written from memory. With neither, the result is empty.
engine::KeptAside CloudServices::KeepAsideValue(std::string_view key) {
    if (!IsValidKey(key)) return {};
    auto it = values.find(key);
    engine::KeptAside kept;
    const auto file = FileOf(key);
    std::error_code ec;
    // symlink_status looks at the entry itself, so a dangling link counts as present. So does a
    // path whose status cannot be read, since its type is then none rather than not_found.
    if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
        // The stored file itself, whatever was read of it: its bytes are the player's.
        kept = engine::KeepAside(file);
        if (kept.path.empty()) refused[std::string(key)] = kept.error;
    } else if (it != values.end()) {
        // Uses the first free number: with .bad-1 and .bad-2 taken, the copy becomes .bad-3. The
        // write is tried once, and its error is returned.
        for (int n = 1; n < 10000; ++n) {
            auto aside = file;
            aside += ".bad-" + std::to_string(n);
            if (std::filesystem::exists(aside, ec)) continue;
            if (const engine::StoreResult r = engine::WriteFileAtomic(aside, it->second); r)
                kept.path = aside;
            else
                kept.error = r.error;
            break;
        }
    }
    // The value and its dirty mark must go together: SaveToCloud would write an empty file for a
    // dirty key without a value.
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
    // Answers for the local player even when signed out, unlike PlayerName.
    return playerId == kLocalPlayerId ? playerName : std::string();
}

void CloudServices::UnlockAchievement(int position) {
    if (!signedIn || position < 0) return;
    // The insertion succeeds only for a new position, so repeated unlocks do not rewrite the file.
    if (achievements.insert(position).second) SaveServices();
}

bool CloudServices::IsAchievementUnlocked(int position) const {
    return achievements.contains(position);
}

void CloudServices::ReportTotalScore(std::int64_t score) {
    // Only a higher total counts: with 500 held, 400 and 500 are ignored and 600 is saved.
    if (!signedIn || score <= totalScore) return;
    totalScore = score;
    SaveServices();
}

void CloudServices::LoadServices() {
    const auto file = folder / kServicesFile;
    const engine::FileRead read = engine::ReadWholeFile(file);
    if (read.status == engine::ReadStatus::Missing) return;
    if (read.status == engine::ReadStatus::Failed) {
        servicesRefused = read.error;
        engine::ReportStoreProblem("could not load achievements and scores: " + read.error +
                                   "; they are not saved in this run");
        return;
    }
    // With exceptions turned off, broken text gives a discarded value. It is not an object, so the
    // check below stops before value(), which would throw on it.
    nlohmann::json doc = nlohmann::json::parse(read.text, nullptr, false);
    // Absent entries pass through their defaults: {} is good and means no achievements and a score
    // of 0.
    const bool good = doc.is_object() && doc.value("achievements", nlohmann::json::array()).is_array() &&
                      doc.value("totalScore", nlohmann::json(0)).is_number_integer();
    if (!good) {
        const engine::KeptAside aside = engine::KeepAside(file);
        if (aside.path.empty()) {
            servicesRefused = aside.error;
            engine::ReportStoreProblem(file.string() + ": unreadable, and it could not be kept aside (" +
                                       aside.error + "); achievements and scores are not saved in this run");
        } else {
            // servicesRefused stays empty here, so the next save may start a new file.
            engine::Log(file.string() + ": unreadable, kept aside as " + aside.path.string());
        }
        return;
    }
    // An entry that is not an integer from 0 to 999 is dropped alone; the rest of the file still
    // counts.
    for (const auto& a : doc.value("achievements", nlohmann::json::array()))
        if (a.is_number_integer() && a.get<std::int64_t>() >= 0 && a.get<std::int64_t>() < 1000)
            achievements.insert(a.get<int>());
    totalScore = doc.value("totalScore", std::int64_t{0});
}

bool CloudServices::SaveServices() {
    // The file that could not be read is still in place, and writing now would replace it with
    // this run's data alone.
    if (!servicesRefused.empty()) return false;
    nlohmann::json doc = {{"achievements", achievements}, {"totalScore", totalScore}};
    const engine::StoreResult r = engine::WriteFileAtomic(folder / kServicesFile, doc.dump());
    if (!r) engine::ReportStoreProblem("could not save achievements and scores: " + r.error);
    return static_cast<bool>(r);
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
