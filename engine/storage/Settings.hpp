#pragma once
// The device-local key/value store (int, float and string keys), kept as one JSON file in the data
// folder and written atomically after every change.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.hpp"

namespace engine {

class Settings {
public:
    /// Opens the store kept in `file` (removing temporary files that killed writers left). A file
    /// that was read whole but is no JSON object is kept aside (see KeepAside), the store starts
    /// empty and a warning names the file and the place of the fault; in strict mode (tests, CI)
    /// that is a LoadError instead and the file stays as it is. A file that could not be read, or
    /// not kept aside, is left untouched and this store writes nothing over it (each change
    /// reports failure). Failures go to ReportStoreProblem.
    explicit Settings(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// Where the store lives.
    const std::filesystem::path& File() const { return file_; }
    /// True when the last write reached the disk.
    bool LastWriteOk() const { return lastWriteOk_; }
    /// Why nothing is written in this run (the stored file could not be read); empty when writing.
    const std::string& WritesRefused() const { return blocked_; }

private:
    /// Takes the stored text as the values, or says what is wrong with it (values stay empty).
    std::optional<LoadError> ReadValues(const std::string& text);
    void Write();
    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool lastWriteOk_ = true;
    std::string blocked_;
};

} // namespace engine
