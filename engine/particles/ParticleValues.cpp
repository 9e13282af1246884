/*
 * Draws the constant or random numbers of emitters, builds straight life curves and converts both
 * kinds of value to and from JSON.
 */
#include "engine/particles/ParticleValues.hpp"

#include "engine/core/Random.hpp"

namespace engine {

float FloatRange::Draw() const {
    return min == max ? min : Random::Range(min, max);
}

LifeCurve LifeCurve::Linear(float from, float to) {
    // The two keys lie 1 apart in time, so the difference is itself the slope: from 2 to 5 gives 3
    // at both ends.
    float slope = to - from;
    return {Curve{{0, from, slope, slope}, {1, to, slope, slope}}};
}

void FieldCodec<FloatRange>::Read(const Json& j, FloatRange& v, LoadContext& ctx) {
    if (j.is_number()) {
        v = FloatRange(j.get<float>());
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        v = FloatRange(j[0].get<float>(), j[1].get<float>());
    } else {
        ctx.Fail("expected a number or [min, max]");
    }
}
Json FieldCodec<FloatRange>::Write(const FloatRange& v) {
    return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
}

void FieldCodec<LifeCurve>::Read(const Json& j, LifeCurve& v, LoadContext& ctx) {
    if (j.is_number()) {
        v = LifeCurve::Linear(j.get<float>(), j.get<float>());
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        // Tested before the general list because two bare numbers are end values; a list of two
        // key objects falls through to the curve reader.
        v = LifeCurve::Linear(j[0].get<float>(), j[1].get<float>());
    } else if (j.is_array()) {
        v.curve = Curve::FromJson(j, ctx.file, ctx.place); // names the key and field at fault
    } else {
        ctx.Fail("expected a number, [from, to] or a list of curve keys");
    }
}
Json FieldCodec<LifeCurve>::Write(const LifeCurve& v) {
    return v.curve.ToJson();
}

} // namespace engine
