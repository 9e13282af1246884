/*
 * Blends timed colour keys and converts them to and from JSON; Evaluate relies on time order,
 * which Read establishes by sorting and which code filling the keys directly must keep.
 */
#include "engine/particles/ColorGradient.hpp"

#include <algorithm>

namespace engine {

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().t) return keys.front().color;
    // The first key later than t ends the segment, so two keys at one time make a hard step and
    // never a division by zero. With keys at 0.2 and 0.6, t = 0.3 blends by 0.1 / 0.4 = 0.25.
    for (size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].t) {
            const Key &a = keys[i - 1], &b = keys[i];
            return Color::Lerp(a.color, b.color, (t - a.t) / (b.t - a.t));
        }
    return keys.back().color;
}

void FieldCodec<ColorGradient>::Read(const Json& j, ColorGradient& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of {\"t\": time, \"color\": \"#rrggbbaa\"}");
    v.keys.clear();
    auto place = ctx.place;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.place = detail::JoinPlace(place, i);
        const Json& k = j[i];
        if (!k.is_object() || !k.contains("t") || !k["t"].is_number() || !k.contains("color") ||
            k.size() != 2)
            ctx.Fail("expected {\"t\": time, \"color\": \"#rrggbbaa\"}");
        ColorGradient::Key key;
        key.t = k["t"].get<float>();
        ctx.place = detail::JoinPlace(ctx.place, "color");
        detail::ReadColor(k["color"], key.color, ctx);
        v.keys.push_back(key);
    }
    ctx.place = place;
    // Stable, so keys sharing a time keep their listed order, which decides the colours on either
    // side of the step.
    std::stable_sort(v.keys.begin(), v.keys.end(), [](auto& a, auto& b) { return a.t < b.t; });
}

Json FieldCodec<ColorGradient>::Write(const ColorGradient& v) {
    Json out = Json::array();
    for (auto& k : v.keys)
        out.push_back({{"t", k.t}, {"color", detail::WriteColor(k.color)}});
    return out;
}

} // namespace engine
