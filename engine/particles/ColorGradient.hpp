#pragma once
// A colour that changes along 0..1 (a particle's life, for example): keys of time and colour,
// blended linearly, held at the end keys. Authored as a list: [{"t": 0, "color": "#ffffffff"}, ...].
#include <vector>

#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

struct ColorGradient {
    struct Key {
        float t = 0;
        Color color;
    };
    std::vector<Key> keys; // by time

    /// The colour at t; white when there are no keys.
    Color Evaluate(float t) const;
    bool empty() const { return keys.empty(); }
};

template <> struct FieldCodec<ColorGradient> {
    /// A list of {"t": number, "color": "#rrggbbaa"} in any order (kept sorted by time).
    static void Read(const Json& j, ColorGradient& v, LoadContext& ctx);
    static Json Write(const ColorGradient& v);
};

} // namespace engine
