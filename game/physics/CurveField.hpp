#pragma once
// Authored curves as component fields: the JSON key list engine::Curve reads
// ([{"t": 0, "v": 1, "in": 0, "out": 0}, ...]); a bad list fails naming the file and the place.
#include "engine/core/Curve.hpp"
#include "engine/core/Registry.hpp"

template <> struct engine::FieldCodec<engine::Curve> {
    static void Read(const Json& j, Curve& v, LoadContext& ctx) {
        v = Curve::FromJson(j, ctx.file, ctx.place);
    }
    static Json Write(const Curve& v) { return v.ToJson(); }
};
