/*
 * Looks up fields of a JSON object, checks their type and range, and turns faults into one form of
 * error. Lookups go through Find, which notes the key; the ReadValue overload for the target type
 * then converts the value, and Fail adds file and context to what went wrong. The noted keys are
 * what RejectUnknown compares against once reading is done.
 */
#include "engine/core/JsonFields.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::string JsonPlace(std::string_view context, std::string_view path) {
    if (context.empty()) return std::string(path);
    if (path.empty()) return std::string(context);
    return std::string(context) + " (" + std::string(path) + ")";
}

JsonFields::JsonFields(const std::string& file, const nlohmann::json& object, std::string path,
                       std::string context)
    : file_(file), object_(object), path_(std::move(path)), context_(std::move(context)) {
    // Waits for the constructor body because FailHere uses the file, path and context set just
    // above.
    if (!object_.is_object()) FailHere("expected an object");
}

const nlohmann::json* JsonFields::Find(std::string_view key) {
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    // Noted on lookup, even if the value is refused later. Has doesn't note the key, so a field
    // tested only with Has still counts as unknown.
    known_.emplace(key);
    return &*it;
}

const nlohmann::json& JsonFields::Required(std::string_view key) {
    const nlohmann::json* v = Find(key);
    if (!v) Missing(key);
    return *v;
}

const nlohmann::json* JsonFields::FindArray(std::string_view key) {
    const nlohmann::json* v = Find(key);
    // An explicit null is present but not an array, so it fails and isn't treated as missing.
    if (v && !v->is_array()) Fail(PathOf(key), "expected an array");
    return v;
}

void JsonFields::Missing(std::string_view key) const {
    FailHere("missing \"" + std::string(key) + "\"");
}

void JsonFields::AllowOnly(std::initializer_list<std::string_view> allowed) const {
    for (const auto& [key, value] : object_.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fail(PathOf(key), "unknown field");
}

// Takes texts so that one wording serves every number type: limits 0 and 1 with 1.5 give "expected
// a value in 0..1, got 1.5".
std::string JsonFields::OutOfRange(const std::string& min, const std::string& max, const std::string& got) {
    return "expected a value in " + min + ".." + max + ", got " + got;
}

// Call it after the last read; any field not yet looked up would be refused. It checks this
// object's own keys and doesn't descend into nested ones.
void JsonFields::RejectUnknown() const {
    for (const auto& [key, value] : object_.items())
        if (!known_.contains(key)) Fail(PathOf(key), "unknown field");
}

void JsonFields::Fail(const std::string& path, const std::string& message) const {
    throw LoadError(file_, JsonPlace(context_, path), message);
}

void JsonFields::ReadValue(const nlohmann::json& v, const std::string& path, bool& out) const {
    if (!v.is_boolean()) Fail(path, "expected true or false");
    out = v.get<bool>();
}

void JsonFields::ReadValue(const nlohmann::json& v, const std::string& path, std::string& out) const {
    if (!v.is_string()) Fail(path, "expected a string");
    out = v.get<std::string>();
}

void JsonFields::ReadValue(const nlohmann::json& v, const std::string& path, float& out) const {
    if (!v.is_number()) Fail(path, "expected a number");
    const double d = v.get<double>();
    // Compared before the cast, since a double beyond the float range has no defined float value.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(path, "number out of range");
    out = static_cast<float>(d);
}

void JsonFields::ReadValue(const nlohmann::json& v, const std::string& path, double& out) const {
    if (!v.is_number()) Fail(path, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) Fail(path, "number out of range");
    out = d;
}

template <class T> T JsonFields::ReadInteger(const nlohmann::json& v, const std::string& path) const {
    // Goes by how the number is stored, so 3.0 is refused although it has no fraction.
    if (!v.is_number_integer()) Fail(path, "expected a whole number");
    const auto range = "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                       " to " + std::to_string(std::numeric_limits<T>::max());
    // Unsigned values are read as 64 bits unsigned, because those above the int64 maximum would
    // not survive the signed path. For a byte, 300 > 255 fails.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) Fail(path, range);
        return static_cast<T>(u);
    }
    const auto s = v.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
        // The sign is tested first: cast to uint64, -1 becomes the largest value, which would pass
        // as a valid uint64.
        if (s < 0 ||
            static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            Fail(path, range);
    } else {
        if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max()) Fail(path, range);
    }
    return static_cast<T>(s);
}

// The integer template is defined in this source file, so the header's templates reach it through
// these plain overloads, one for each width.
void JsonFields::ReadValue(const nlohmann::json& v, const std::string& path, std::uint8_t& out) const {
    out = ReadInteger<std::uint8_t>(v, path);
}
void JsonFields::ReadValue(const nlohmann::json& v, const std::string& path, std::uint16_t& out) const {
    out = ReadInteger<std::uint16_t>(v, path);
}
void JsonFields::ReadValue(const nlohmann::json& v, const std::string& path, std::uint32_t& out) const {
    out = ReadInteger<std::uint32_t>(v, path);
}
void JsonFields::ReadValue(const nlohmann::json& v, const std::string& path, std::uint64_t& out) const {
    out = ReadInteger<std::uint64_t>(v, path);
}
void JsonFields::ReadValue(const nlohmann::json& v, const std::string& path, std::int32_t& out) const {
    out = ReadInteger<std::int32_t>(v, path);
}
void JsonFields::ReadValue(const nlohmann::json& v, const std::string& path, std::int64_t& out) const {
    out = ReadInteger<std::int64_t>(v, path);
}

} // namespace engine
