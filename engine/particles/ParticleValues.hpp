#pragma once
// Authored values of particle emitters: a number drawn between two constants, and a curve over a
// particle's life given as one number, two numbers (from, to) or curve keys.
#include "engine/core/Curve.hpp"
#include "engine/core/Registry.hpp"

namespace engine {

/// A value between min and max, drawn anew for each particle. Authored as a number or [min, max].
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float a, float b) : min(a), max(b) {}
    /// A draw from the seeded random source (no draw for a constant).
    float Draw() const;
};

/// A value along 0..1 of a particle's life. Authored as a number (constant), [from, to] (linear) or
/// a list of curve keys [{"t":0,"v":1,"in":0,"out":0}, ...]. Empty: 1.
struct LifeCurve {
    Curve curve;
    float Evaluate(float t) const { return curve.Empty() ? 1.0f : curve.Evaluate(t); }
    static LifeCurve Linear(float from, float to);
};

template <> struct FieldCodec<FloatRange> {
    static void Read(const Json& j, FloatRange& v, LoadContext& ctx);
    static Json Write(const FloatRange& v);
};
template <> struct FieldCodec<LifeCurve> {
    static void Read(const Json& j, LifeCurve& v, LoadContext& ctx);
    static Json Write(const LifeCurve& v);
};

} // namespace engine
