/*
 * Keeps curve keys in time order, blends between them and converts them to and from JSON. The
 * constructors and AddKey set up the order that the binary search in Evaluate relies on. Reading
 * and writing are templates, so the plain and the ordered JSON types share the same checks and
 * layout.
 */
#include "engine/core/Curve.hpp"

#include "engine/core/LoadError.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool EarlierKey(const CurveKey& a, const CurveKey& b) {
    return a.time < b.time;
}

// An absent optional field gives 0, but an explicit null is not a number and throws.
template <class Json>
float ReadNumber(const Json& key, const char* field, bool required, const std::string& file,
                 const std::string& place) {
    auto it = key.find(field);
    if (it == key.end()) {
        if (required) throw LoadError(file, place, std::string("curve key needs \"") + field + "\"");
        return 0.0f;
    }
    if (!it->is_number()) throw LoadError(file, place + "/" + field, "expected a number, got " + it->dump());
    double number = it->template get<double>();
    // Checked as a double, before the narrowing: 1e39 is refused because a float ends near 3.4e38.
    // The negated comparison refuses NaN too.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
        throw LoadError(file, place + "/" + field, "number out of range: " + it->dump());
    return static_cast<float>(number);
}

template <class Json> Curve ReadCurve(const Json& json, const std::string& file, const std::string& path) {
    if (!json.is_array())
        throw LoadError(file, path.empty() ? "/" : path, "a curve is an array of keys, got " + json.dump());
    std::vector<CurveKey> keys;
    keys.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& key = json[i];
        std::string place = path + "/" + std::to_string(i);
        if (!key.is_object()) throw LoadError(file, place, "a curve key is an object, got " + key.dump());
        // Runs before the required fields are read, so {"time":0,"v":1} is reported as an unknown
        // "time" and not as a missing "t".
        for (auto it = key.begin(); it != key.end(); ++it) {
            const std::string& name = it.key();
            if (name != "t" && name != "v" && name != "in" && name != "out")
                throw LoadError(file, place + "/" + name, "unknown curve key field (expected t, v, in, out)");
        }
        keys.push_back({.time = ReadNumber(key, "t", true, file, place),
                        .value = ReadNumber(key, "v", true, file, place),
                        .inTangent = ReadNumber(key, "in", false, file, place),
                        .outTangent = ReadNumber(key, "out", false, file, place)});
    }
    return Curve(std::move(keys));
}

template <class Json> Json WriteCurve(const Curve& curve) {
    Json json = Json::array();
    for (const CurveKey& key : curve.Keys()) {
        Json item = Json::object();
        item["t"] = key.time;
        item["v"] = key.value;
        item["in"] = key.inTangent;
        item["out"] = key.outTangent;
        json.push_back(std::move(item));
    }
    return json;
}

} // namespace

Curve::Curve(std::initializer_list<CurveKey> keys) : Curve(std::vector<CurveKey>(keys)) {}

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // A plain sort could swap keys with equal times, and with them the two sides of a jump.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

void Curve::AddKey(CurveKey key) {
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey), key);
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // When several keys share the first time, the first of them wins here, unlike at later times.
    if (!(t > keys_.front().time)) return keys_.front().value; // also NaN: hold the first key
    // First key strictly after t; the segment is the key before it and it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float time, const CurveKey& key) { return time < key.time; });
    if (next == keys_.end()) return keys_.back().value;
    // With keys at times 0, 1, 1, 2 and values 0, 2, 5, 5, t = 1 finds the key at 2 as next, so a
    // is the second key at 1 and the result is 5. Just below 1, next is the first key at 1 and the
    // blend heads for 2.
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    if (t == a.time) return a.value;
    float span = b.time - a.time; // > 0: a.time <= t < b.time
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so each is scaled by span.
    // From (0, 0) with out 1 to (2, 2) with in 0, t = 1 gives s = 0.5 and weights 0.5, 0.125, 0.5,
    // -0.125: 0 + 0.25 + 1 - 0 = 1.25.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

Curve Curve::FromJson(const nlohmann::json& json, const std::string& file, const std::string& path) {
    return ReadCurve(json, file, path);
}

nlohmann::json Curve::ToJson() const {
    return WriteCurve<nlohmann::json>(*this);
}

// The target is assigned after the whole array has been read, so a fault leaves the old curve in
// place.
void from_json(const nlohmann::json& json, Curve& curve) {
    curve = ReadCurve(json, {}, {});
}
void to_json(nlohmann::json& json, const Curve& curve) {
    json = WriteCurve<nlohmann::json>(curve);
}
void from_json(const nlohmann::ordered_json& json, Curve& curve) {
    curve = ReadCurve(json, {}, {});
}
void to_json(nlohmann::ordered_json& json, const Curve& curve) {
    json = WriteCurve<nlohmann::ordered_json>(curve);
}

} // namespace engine
