/*
 * Keeps the whole store as one JSON object in memory and mirrors it to its file on each change.
 * The constructor settles how the run goes: values taken from the file, an empty start, or a
 * filled blocked_, which makes Write refuse for the life of the object. Getters look only at
 * memory and give the fallback for a missing key or a value of another type. Setters and deletions
 * change memory first and then call Write, so a new value is readable at once even when it could
 * not be saved.
 */
#include "engine/storage/Settings.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/Assets.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/StoreProblems.hpp"

namespace engine {

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    const std::string name = file_.filename().string();
    // A bare file name has an empty parent path, so the current folder is swept instead. The
    // predicate accepts only this store's own file name.
    RemoveStaleTemporaries(file_.has_parent_path() ? file_.parent_path() : ".",
                           [&](std::string_view n) { return n == name; });
    FileRead read = ReadWholeFile(file_);
    // No file yet is a normal first run: values_ stays the empty object and writing stays allowed.
    if (read.status == ReadStatus::Missing) return;
    if (read.status == ReadStatus::Failed) {
        // Not read is not broken: the file stays as it is and nothing is written over it this run.
        blocked_ = read.error;
        ReportStoreProblem("could not read the settings " + read.error + "; settings are not saved in this run");
        return;
    }
    const std::optional<LoadError> fault = ReadValues(read.text);
    if (!fault) return;
    // Tests and CI run strictly: there a broken file is a fault of whatever wrote it, so the run
    // fails, naming the file and the place, and the file is left as it is.
    if (StrictAssets()) throw *fault;
    // A player's game starts afresh, but never writes over what it could not understand: the
    // player or a tool may still want it.
    const KeptAside aside = KeepAside(file_);
    // Without a copy set aside, the next Write would replace the only one, so the store is
    // blocked.
    if (aside.path.empty()) {
        blocked_ = aside.error;
        ReportStoreProblem(std::string(fault->what()) + "; the settings could not be kept aside (" + aside.error +
                           "); settings are not saved in this run");
        return;
    }
    Log(LogLevel::Warning,
        std::string(fault->what()) + "; the settings start afresh, the file is kept as " + aside.path.string());
}

// values_ is assigned only after the parse and the object check have both passed, so on a fault it
// is still the empty object it was initialised with.
std::optional<LoadError> Settings::ReadValues(const std::string& text) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        const size_t upTo = std::min(static_cast<size_t>(e.byte), text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
        return LoadError(file_.string(), "line " + std::to_string(line), "malformed JSON");
    } catch (const nlohmann::json::exception&) {
        return LoadError(file_.string(), "", "malformed JSON");
    }
    // Text such as [1] is valid JSON but has no keys, and the keyed assignment in the setters
    // would throw on it.
    if (!parsed.is_object()) return LoadError(file_.string(), "/", "expected an object");
    values_ = std::move(parsed);
    return std::nullopt;
}

bool Settings::HasKey(std::string_view key) const {
    return values_.contains(key);
}

// An absent key causes no write, so LastWriteOk keeps its earlier result.
void Settings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Write();
}

void Settings::DeleteAll() {
    values_ = nlohmann::json::object();
    Write();
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so each form
// has its own range check. A stored 3000000000 gives the fallback instead of a wrapped number, and
// so does 2.0, which is a float.
int Settings::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return fallback;
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v)
                                                                                : fallback;
    }
    auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
}

// Integers are accepted too, so a stored 3 reads as 3.0f.
float Settings::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return fallback;
    return it->get<float>();
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

void Settings::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    Write();
}

void Settings::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
    Write();
}

void Settings::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    Write();
}

// With the replace handler, bytes that are not valid UTF-8 become replacement characters in the
// file; the default handler would throw from dump. The string in memory keeps its original bytes
// until the file is loaded again.
void Settings::Write() {
    if (!blocked_.empty()) {
        lastWriteOk_ = false;
        return;
    }
    const StoreResult r =
        WriteFileAtomic(file_, values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    lastWriteOk_ = static_cast<bool>(r);
    if (!r) ReportStoreProblem("could not save the settings: " + r.error);
}

} // namespace engine
