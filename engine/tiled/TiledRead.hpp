#pragma once
// How the map and tileset readers read the editor's JSON: through the engine's checked-JSON reader,
// with the editor's own rules on top (numbers within a billion, whole numbers that may be written
// 3.0, properties typed by name). Only the readers in engine/tiled use this.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Vector.hpp"
#include "engine/tiled/TiledTileset.hpp"

namespace engine::tiledread {

using json = nlohmann::json;

// Guards against files that would make us allocate without bound (and keeps the fuzzer honest).
inline constexpr int64_t kMaxCells = 1 << 24;
inline constexpr int kMaxSide = 1 << 16;
inline constexpr int kMaxId = 0x7fffffff;

std::string Quote(const std::string& s);

// A place inside a value that is no object of its own (a cell of a layer's data): a readable
// context and its JSON path, worded as the field reader words its places.
struct Spot {
    const std::string* file;
    std::string context;
    std::string path;

    [[noreturn]] void Fail(const std::string& message) const {
        throw LoadError(*file, JsonPlace(context, path), message);
    }
};

Spot SpotOf(const JsonFields& f, std::string_view key);
// Fails at the object `f` reads, named by another context ("tile 3 of ground.tsj").
[[noreturn]] void FailWithin(const JsonFields& f, const std::string& context, const std::string& message);

// The editor's numbers: finite and within a billion.
double ReadNumber(JsonFields& f, std::string_view key, std::optional<double> fallback = {});
// A whole number; the editor may write one as 3.0.
int64_t ReadInt(JsonFields& f, std::string_view key, std::optional<int64_t> fallback = {});
int ReadSize(JsonFields& f, std::string_view key, int min, int max, std::optional<int> fallback = {});
bool ReadBool(JsonFields& f, std::string_view key, std::optional<bool> fallback = {});
std::string ReadString(JsonFields& f, std::string_view key, std::optional<std::string> fallback = {});

// Visits the records of an array that must be there.
template <class F> void ForEachRequired(JsonFields& f, std::string_view key, F each) {
    if (!f.ForEachRecord(key, each)) f.Missing(key);
}

/// Parses a whole file's text; a fault names its line.
json ParseJson(std::string_view text, const std::string& file);
/// Reads a whole file; a file another names (`referrer`) is that file's fault.
std::string ReadFile(const std::filesystem::path& path, const std::string& display,
                     const std::string& referrer, const std::string& referrerPlace);

TiledProperties ReadProperties(JsonFields& owner);
std::vector<Vec2> ReadPoints(JsonFields& f, std::string_view key);

// The editor rotates an object clockwise on screen about its x, y; with y down that is the usual
// rotation matrix.
Vec2 RotatePx(Vec2 p, float degrees);
std::filesystem::path ResolveBeside(const std::filesystem::path& file, const std::string& relative);

/// A tileset record: the root of a .tsj, or an entry of a map's "tilesets" (then `file` is the map).
TiledTileset ReadTileset(JsonFields& f, const std::filesystem::path& file);

} // namespace engine::tiledread
