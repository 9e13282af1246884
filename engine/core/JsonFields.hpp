#pragma once
// Typed, range-checked reading of one JSON object of an authored or stored record: the one reader
// every loader uses, so that every fault reads the same way, "file: place: message". The place is a
// readable context and the JSON path of the field ("layer 'Ground' (/layers/2/opacity)"), or the
// path alone ("/worlds/2/levels/0/coins"). Every failure throws engine::LoadError.
// A missing key leaves the target at its current value, so records keep their defaults.
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.hpp"

namespace engine {

/// How every loader words the place of a fault: "context (path)", or whichever of the two is given.
std::string JsonPlace(std::string_view context, std::string_view path);

class JsonFields {
public:
    /// Throws when `object` is not a JSON object. `file` and `object` must outlive the reader.
    /// `context` names what the object is for a reader of the message ("state 'Run'"); nested
    /// readers keep it until they are given their own.
    JsonFields(const std::string& file, const nlohmann::json& object, std::string path,
               std::string context = {});

    /// Reads a bool, string, number or integer field; integers must be whole numbers in the range of
    /// the target type (a byte 0..255, a ushort 0..65535, ...). Returns whether the key was present.
    template <class T> bool Read(std::string_view key, T& out) {
        const nlohmann::json* v = Find(key);
        if (!v) return false;
        ReadValue(*v, PathOf(key), out);
        return true;
    }

    /// Reads a field that must be there.
    template <class T> void Require(std::string_view key, T& out) {
        if (!Read(key, out)) Missing(key);
    }

    /// Reads a number that must lie in [min, max].
    template <class T> bool ReadInRange(std::string_view key, T& out, T min, T max) {
        const nlohmann::json* v = Find(key);
        if (!v) return false;
        T value{};
        ReadValue(*v, PathOf(key), value);
        if (value < min || value > max) Fail(PathOf(key), OutOfRange(Text(min), Text(max), Text(value)));
        out = value;
        return true;
    }

    /// Reads an array of plain values.
    template <class T> bool ReadList(std::string_view key, std::vector<T>& out) {
        const nlohmann::json* v = FindArray(key);
        if (!v) return false;
        const std::string path = PathOf(key);
        std::vector<T> items(v->size());
        for (size_t i = 0; i < v->size(); ++i)
            ReadValue((*v)[i], path + "/" + std::to_string(i), items[i]);
        out = std::move(items);
        return true;
    }

    /// Reads an array of records: `each(fields, item, index)` fills one default-made item.
    template <class T, class F> bool ReadRecords(std::string_view key, std::vector<T>& out, F each) {
        const nlohmann::json* v = FindArray(key);
        if (!v) return false;
        const std::string path = PathOf(key);
        std::vector<T> items;
        items.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            JsonFields item(file_, (*v)[i], path + "/" + std::to_string(i), context_);
            items.emplace_back();
            each(item, items.back(), i);
            if (rejectUnknown_) item.RejectUnknown();
        }
        out = std::move(items);
        return true;
    }

    /// Visits an array of records: `each(fields, index)`.
    template <class F> bool ForEachRecord(std::string_view key, F each) {
        const nlohmann::json* v = FindArray(key);
        if (!v) return false;
        const std::string path = PathOf(key);
        for (size_t i = 0; i < v->size(); ++i) {
            JsonFields item(file_, (*v)[i], path + "/" + std::to_string(i), context_);
            each(item, i);
            if (rejectUnknown_) item.RejectUnknown();
        }
        return true;
    }

    /// Visits an object of records by name: `each(fields, name)`, in the order of the names.
    template <class F> bool ForEachNamedRecord(std::string_view key, F each) {
        const nlohmann::json* v = Find(key);
        if (!v) return false;
        if (!v->is_object()) Fail(PathOf(key), "expected an object of records by name");
        const std::string path = PathOf(key);
        for (auto it = v->begin(); it != v->end(); ++it) {
            JsonFields item(file_, it.value(), path + "/" + it.key(), context_);
            each(item, it.key());
            if (rejectUnknown_) item.RejectUnknown();
        }
        return true;
    }

    /// Reads a nested record: `each(fields)`.
    template <class F> bool ReadRecord(std::string_view key, F each) {
        const nlohmann::json* v = Find(key);
        if (!v) return false;
        JsonFields item(file_, *v, PathOf(key), context_);
        each(item);
        if (rejectUnknown_) item.RejectUnknown();
        return true;
    }

    /// The value of `key` or null; marks the key as known.
    const nlohmann::json* Find(std::string_view key);
    /// The value of `key`, which must be there.
    const nlohmann::json& Required(std::string_view key);
    /// The array under `key` or null; fails when it is there and not an array.
    const nlohmann::json* FindArray(std::string_view key);
    bool Has(std::string_view key) const { return object_.contains(key); }

    std::string PathOf(std::string_view key) const { return path_ + "/" + std::string(key); }
    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }
    const std::string& Context() const { return context_; }
    void SetContext(std::string context) { context_ = std::move(context); }
    /// The place of this object as a fault names it.
    std::string Place() const { return JsonPlace(context_, path_.empty() ? "/" : path_); }

    /// Nested readers made by ReadRecords / ReadRecord also reject unknown keys when set.
    void SetRejectUnknown(bool reject) { rejectUnknown_ = reject; }
    /// Throws for the first key that no Read / Find asked for (a misspelt field).
    void RejectUnknown() const;
    /// Throws for the first key not in `allowed` (checked before anything is read, so a misspelt
    /// field is named even when another fault follows it).
    void AllowOnly(std::initializer_list<std::string_view> allowed) const;

    /// Throws a LoadError at `path` inside this reader's context.
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const;
    /// Throws a LoadError at this object.
    [[noreturn]] void FailHere(const std::string& message) const { Fail(path_.empty() ? "/" : path_, message); }
    [[noreturn]] void Missing(std::string_view key) const;

private:
    void ReadValue(const nlohmann::json& v, const std::string& path, bool& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::string& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, float& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, double& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::uint8_t& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::uint16_t& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::uint32_t& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::uint64_t& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::int32_t& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::int64_t& out) const;
    template <class T> T ReadInteger(const nlohmann::json& v, const std::string& path) const;
    template <class T> static std::string Text(T v) {
        if constexpr (std::is_floating_point_v<T>) {
            std::string s = std::to_string(v);
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        } else {
            return std::to_string(v);
        }
    }
    static std::string OutOfRange(const std::string& min, const std::string& max, const std::string& got);

    const std::string& file_;
    const nlohmann::json& object_;
    std::string path_;
    std::string context_;
    std::set<std::string, std::less<>> known_;
    bool rejectUnknown_ = false;
};

} // namespace engine
