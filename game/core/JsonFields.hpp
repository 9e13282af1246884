#pragma once
// Typed, range-checked reading of one JSON object of a record. Every failure throws
// engine::LoadError naming the file and the JSON path of the field ("/worlds/2/levels/0/coins").
// A missing key leaves the target at its current value, so records keep their defaults.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.hpp"

namespace game {

class JsonFields {
public:
    /// Throws when `object` is not a JSON object. `file` and `object` must outlive the reader.
    JsonFields(const std::string& file, const nlohmann::json& object, std::string path);

    /// Reads a bool, string, float or integer field; integers must be whole numbers in the range of
    /// the target type (a byte 0..255, a ushort 0..65535, ...). Returns whether the key was present.
    template <class T> bool Read(std::string_view key, T& out) {
        const nlohmann::json* v = Find(key);
        if (!v) return false;
        ReadValue(*v, PathOf(key), out);
        return true;
    }

    /// Reads an array of plain values.
    template <class T> bool ReadList(std::string_view key, std::vector<T>& out) {
        const nlohmann::json* v = Find(key);
        if (!v) return false;
        const std::string path = PathOf(key);
        if (!v->is_array()) Fail(path, "expected an array");
        std::vector<T> items(v->size());
        for (size_t i = 0; i < v->size(); ++i)
            ReadValue((*v)[i], path + "/" + std::to_string(i), items[i]);
        out = std::move(items);
        return true;
    }

    /// Reads an array of records: `each(fields, item, index)` fills one default-made item.
    template <class T, class F> bool ReadRecords(std::string_view key, std::vector<T>& out, F each) {
        const nlohmann::json* v = Find(key);
        if (!v) return false;
        const std::string path = PathOf(key);
        if (!v->is_array()) Fail(path, "expected an array");
        std::vector<T> items;
        items.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            JsonFields item(file_, (*v)[i], path + "/" + std::to_string(i));
            items.emplace_back();
            each(item, items.back(), i);
            if (rejectUnknown_) item.RejectUnknown();
        }
        out = std::move(items);
        return true;
    }

    /// Reads a nested record: `each(fields)`.
    template <class F> bool ReadRecord(std::string_view key, F each) {
        const nlohmann::json* v = Find(key);
        if (!v) return false;
        JsonFields item(file_, *v, PathOf(key));
        each(item);
        if (rejectUnknown_) item.RejectUnknown();
        return true;
    }

    /// The value of `key` or null; marks the key as known.
    const nlohmann::json* Find(std::string_view key);
    std::string PathOf(std::string_view key) const { return path_ + "/" + std::string(key); }
    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }

    /// Nested readers made by ReadRecords / ReadRecord also reject unknown keys when set.
    void SetRejectUnknown(bool reject) { rejectUnknown_ = reject; }
    /// Throws for the first key that no Read / Find asked for (a misspelt field).
    void RejectUnknown() const;

    [[noreturn]] void Fail(const std::string& path, const std::string& message) const;

private:
    void ReadValue(const nlohmann::json& v, const std::string& path, bool& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::string& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, float& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::uint8_t& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::uint16_t& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::uint32_t& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::uint64_t& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::int32_t& out) const;
    template <class T> T ReadInteger(const nlohmann::json& v, const std::string& path) const;

    const std::string& file_;
    const nlohmann::json& object_;
    std::string path_;
    std::set<std::string, std::less<>> known_;
    bool rejectUnknown_ = false;
};

} // namespace game
