/*
 * Loads template JSON from the assets directory and keeps each parsed file in one process-wide
 * map, so later requests for the same path skip the disk until Clear.
 */
#include "engine/core/Templates.hpp"

#include <fstream>
#include <unordered_map>

#include "engine/core/Assets.hpp"
#include "engine/core/LoadError.hpp"

namespace engine {

namespace {
std::unordered_map<std::string, nlohmann::json>& Cache() {
    static std::unordered_map<std::string, nlohmann::json> c;
    return c;
}
} // namespace

const nlohmann::json& Templates::Get(const std::string& path) {
    auto& c = Cache();
    if (auto it = c.find(path); it != c.end()) return it->second;
    std::ifstream in(AssetsDir() / path);
    if (!in) throw LoadError(path, "", "no such template");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(path, "byte " + std::to_string(e.byte), "malformed JSON");
    }
    // Adding further templates leaves this reference valid, because unordered_map does not move
    // its elements; Clear ends it.
    return c.emplace(path, std::move(j)).first->second;
}

bool Templates::Exists(const std::string& path) {
    if (Cache().count(path)) return true;
    std::error_code ec;
    // With an error code, a failed lookup reads as false instead of throwing.
    return std::filesystem::is_regular_file(AssetsDir() / path, ec);
}

void Templates::Clear() { Cache().clear(); }

} // namespace engine
