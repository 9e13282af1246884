/*
 * Reads checked values, property lists and point lists from JSON records, and reports failures
 * with the file and place. The field readers share one pattern: a present value is checked and
 * returned, while a missing one yields the fallback or, without one, an error. The list readers
 * build on them. The remaining functions load and parse text, resolve paths and rotate pixel
 * offsets; no state is kept between calls.
 */
#include "engine/tiled/TiledRead.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace engine::tiledread {

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// The file name is held by pointer, so a Spot must not outlive the string behind f.File().
Spot SpotOf(const JsonFields& f, std::string_view key) {
    return {&f.File(), f.Context(), f.PathOf(key)};
}

void FailWithin(const JsonFields& f, const std::string& context, const std::string& message) {
    throw LoadError(f.File(), JsonPlace(context, f.Path()), message);
}

double ReadNumber(JsonFields& f, std::string_view key, std::optional<double> fallback) {
    double d = 0;
    if (!f.Read(key, d)) {
        if (fallback) return *fallback;
        f.Missing(key);
    }
    // Exactly 1e9 still passes. The bound keeps values well inside the range of float, to which
    // callers narrow them.
    if (std::abs(d) > 1e9) f.Fail(f.PathOf(key), "number out of range");
    return d;
}

int64_t ReadInt(JsonFields& f, std::string_view key, std::optional<int64_t> fallback) {
    const json* v = f.Find(key);
    if (!v) {
        if (fallback) return *fallback;
        f.Missing(key);
    }
    if (v->is_number_integer()) {
        // Compared as unsigned first: 2^64 - 1 would convert to -1 and pass the signed test below.
        if (v->is_number_unsigned() && v->get<uint64_t>() > (1ull << 40)) f.Fail(f.PathOf(key), "number out of range");
        int64_t i = v->get<int64_t>();
        if (i > (1ll << 40) || i < -(1ll << 40)) f.Fail(f.PathOf(key), "number out of range");
        return i;
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        // Accepts whole numbers written as 32.0 and lets 32.5 fall through to the error. The range
        // is tested before the cast, because casting a double that int64_t cannot hold is
        // undefined.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) <= double(1ll << 40))
            return static_cast<int64_t>(d);
    }
    f.Fail(f.PathOf(key), "expected a whole number");
}

int ReadSize(JsonFields& f, std::string_view key, int min, int max, std::optional<int> fallback) {
    // The fallback goes through the same range check as a read value, so it must lie within
    // min..max itself. Since both limits are ints, the final cast loses nothing.
    int64_t v = ReadInt(f, key, fallback ? std::optional<int64_t>(*fallback) : std::nullopt);
    if (v < min || v > max)
        f.Fail(f.PathOf(key), "expected a value in " + std::to_string(min) + ".." + std::to_string(max) +
                                  ", got " + std::to_string(v));
    return static_cast<int>(v);
}

bool ReadBool(JsonFields& f, std::string_view key, std::optional<bool> fallback) {
    bool b = false;
    if (f.Read(key, b)) return b;
    // Relies on Missing not returning, so the fallback is dereferenced only when there is one.
    if (!fallback) f.Missing(key);
    return *fallback;
}

std::string ReadString(JsonFields& f, std::string_view key, std::optional<std::string> fallback) {
    std::string s;
    if (f.Read(key, s)) return s;
    if (!fallback) f.Missing(key);
    return *fallback;
}

json ParseJson(std::string_view text, const std::string& file) {
    // parse_error derives from json::exception, so its handler must stand first to keep the line
    // number.
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // Count lines up to the failing byte so the author can find it in an editor.
        size_t upTo = std::min(static_cast<size_t>(e.byte), text.size());
        size_t line =
            1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(upTo), '\n'));
        throw LoadError(file, "line " + std::to_string(line), "malformed JSON: " + std::string(e.what()));
    } catch (const json::exception& e) {
        // A number too large for any type is reported as out of range, without a position.
        throw LoadError(file, "", "malformed JSON: " + std::string(e.what()));
    }
}

std::string ReadFile(const std::filesystem::path& path, const std::string& display,
                     const std::string& referrer, const std::string& referrerPlace) {
    std::ifstream in(path, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, so it is tested separately. A
    // file reached through another one is reported at the place that refers to it.
    if (!in || std::filesystem::is_directory(path)) {
        if (!referrer.empty()) throw LoadError(referrer, referrerPlace, "cannot read " + display);
        throw LoadError(display, "", "cannot read the file");
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {
TiledPropertyType PropertyTypeFromName(const std::string& name, const JsonFields& at) {
    if (name == "string") return TiledPropertyType::String;
    if (name == "int") return TiledPropertyType::Int;
    if (name == "float") return TiledPropertyType::Float;
    if (name == "bool") return TiledPropertyType::Bool;
    if (name == "color") return TiledPropertyType::Color;
    if (name == "file") return TiledPropertyType::File;
    if (name == "object") return TiledPropertyType::Object;
    at.Fail(at.PathOf("type"), "unknown property type " + Quote(name));
}
} // namespace

TiledProperties ReadProperties(JsonFields& owner) {
    TiledProperties props;
    owner.ForEachRecord("properties", [&](JsonFields& p, size_t) {
        TiledProperty prop;
        prop.name = ReadString(p, "name");
        // Set as soon as the name is known, so later errors read like "layer 'Ground', property
        // 'speed'".
        p.SetContext(owner.Context().empty() ? "property " + Quote(prop.name)
                                             : owner.Context() + ", property " + Quote(prop.name));
        // A property without a type is a string, as the editor defines it.
        const std::string typeName = ReadString(p, "type", std::string("string"));
        prop.type = PropertyTypeFromName(typeName, p);
        // Kept as JSON and only checked against the declared type, so users of the property can
        // rely on the JSON kind that goes with prop.type.
        prop.value = p.Required("value");
        bool ok = false;
        switch (prop.type) {
        case TiledPropertyType::String:
        case TiledPropertyType::File:
            ok = prop.value.is_string();
            break;
        case TiledPropertyType::Color:
            ok = prop.value.is_string() && ParseTiledColor(prop.value.get<std::string>());
            break;
        case TiledPropertyType::Int:
        case TiledPropertyType::Object:
            // Stricter than ReadInt: 3.0 is refused for an int, while a float property accepts 3.
            ok = prop.value.is_number_integer();
            break;
        case TiledPropertyType::Float:
            ok = prop.value.is_number() && std::isfinite(prop.value.get<double>());
            break;
        case TiledPropertyType::Bool:
            ok = prop.value.is_boolean();
            break;
        }
        if (!ok) p.Fail(p.PathOf("value"), "value does not match the property type " + typeName);
        // Must run before the push_back, or each property would find itself.
        if (props.Find(prop.name)) p.FailHere("property " + Quote(prop.name) + " given twice");
        props.items.push_back(std::move(prop));
    });
    return props;
}

std::vector<Vec2> ReadPoints(JsonFields& f, std::string_view key) {
    std::vector<Vec2> points;
    ForEachRequired(f, key, [&](JsonFields& p, size_t) {
        const float x = static_cast<float>(ReadNumber(p, "x"));
        points.push_back({x, static_cast<float>(ReadNumber(p, "y"))});
    });
    return points;
}

Vec2 RotatePx(Vec2 p, float degrees) {
    if (degrees == 0) return p;
    double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    // With y pointing down this turns clockwise on screen: (1, 0) by 90 degrees becomes (0, 1),
    // just below the origin.
    return {static_cast<float>(p.x * c - p.y * s), static_cast<float>(p.x * s + p.y * c)};
}

// Works on the path text alone, so the target need not exist and symbolic links are not followed.
// "../tiles/b.tsj" beside "maps/a.tmj" gives "tiles/b.tsj".
std::filesystem::path ResolveBeside(const std::filesystem::path& file, const std::string& relative) {
    std::filesystem::path p(relative);
    if (p.is_absolute()) return p.lexically_normal();
    return (file.parent_path() / p).lexically_normal();
}

} // namespace engine::tiledread
