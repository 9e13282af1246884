#pragma once
// A curve through keys with tangents, evaluated as cubic Hermite segments and held flat at its end
// keys. Authored as JSON: [{"t":0,"v":0,"in":0,"out":1}, ...] ("in" and "out" default to 0).
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;  ///< slope (value per unit of time) arriving at the key
    float outTangent = 0; ///< slope leaving the key
    bool operator==(const CurveKey&) const = default;
};

class Curve {
public:
    Curve() = default;
    /// Keys in any order; they are kept sorted by time (keys with equal times keep their order).
    Curve(std::initializer_list<CurveKey> keys);
    explicit Curve(std::vector<CurveKey> keys);

    /// The value at time t: the first key's value at or before the first key, the last key's value at or
    /// after the last key, a key's own value exactly at its time, and the Hermite blend of the two
    /// neighbouring keys (first key's out tangent, second key's in tangent) in between. 0 when empty.
    float Evaluate(float t) const;

    /// Adds a key at its place in time order (after keys with the same time).
    void AddKey(CurveKey key);
    std::span<const CurveKey> Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    bool operator==(const Curve&) const = default;

    /// Reads the JSON form. Throws engine::LoadError naming `file` and the JSON path (`path` plus the
    /// key's index and field, e.g. "/slopeSpeed/2/t") for anything that is not an array of key objects
    /// with numeric "t" and "v", optional numeric "in" and "out", and no other fields.
    static Curve FromJson(const nlohmann::json& json, const std::string& file = {},
                          const std::string& path = {});
    /// Writes the JSON form, every field of every key.
    nlohmann::json ToJson() const;

private:
    std::vector<CurveKey> keys_;
};

/// nlohmann-json hooks; errors are engine::LoadError with the place relative to the curve and no file.
void from_json(const nlohmann::json& json, Curve& curve);
void to_json(nlohmann::json& json, const Curve& curve);
void from_json(const nlohmann::ordered_json& json, Curve& curve);
void to_json(nlohmann::ordered_json& json, const Curve& curve);

} // namespace engine
