/*
 * Keeps each board's id under its two codes in two maps and the taken ids in a third. Load parses
 * the whole file, checks the shape of each entry and leaves the values to Add, so boards from a
 * file and boards added directly obey the same rules. Nothing here takes a lock, so the boards
 * must be filled before several threads look them up.
 */
#include "server/Boards.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

namespace server {

bool Boards::Add(const std::string& id, const std::string& privateCode, const std::string& publicCode) {
    if (id.empty() || privateCode.empty() || publicCode.empty() || privateCode == publicCode) return false;
    // A code is one path segment of a request.
    for (const std::string* code : {&privateCode, &publicCode})
        if (code->find_first_of("/?#% \r\n") != std::string::npos) return false;
    // Both codes are looked up in both maps, so one string never serves as a private and a public
    // code: once "abc" is public for one board, a later private "abc" is refused. All checks
    // precede the first insertion, so a refused board leaves no trace.
    if (ids_.count(id) || byPrivate_.count(privateCode) || byPublic_.count(privateCode) ||
        byPrivate_.count(publicCode) || byPublic_.count(publicCode))
        return false;
    ids_[id] = 1;
    byPrivate_[privateCode] = id;
    byPublic_[publicCode] = id;
    return true;
}

bool Boards::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        error = file.string() + ": not JSON";
        return false;
    }
    // The key must be known to exist before it is read, because [] on a const object does not
    // insert a missing one.
    if (!doc.is_object() || !doc.contains("leaderboards") || !doc["leaderboards"].is_array()) {
        error = file.string() + ": no \"leaderboards\" array";
        return false;
    }
    const nlohmann::json& list = doc["leaderboards"];
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& b = list[i];
        const std::string place = file.string() + ": leaderboards[" + std::to_string(i) + "]";
        if (!b.is_object()) {
            error = place + ": not an object";
            return false;
        }
        std::string fields[3];
        const char* names[3] = {"id", "privateCode", "publicCode"};
        for (int f = 0; f < 3; ++f) {
            if (!b.contains(names[f]) || !b[names[f]].is_string()) {
                error = place + ": \"" + names[f] + "\" is missing or not a string";
                return false;
            }
            fields[f] = b[names[f]].get<std::string>();
        }
        if (!Add(fields[0], fields[1], fields[2])) {
            error = place + " (\"" + fields[0] +
                    "\"): empty, repeated or unusable id or code (codes are one path segment)";
            return false;
        }
    }
    return true;
}

const std::string* Boards::ByPrivateCode(std::string_view code) const {
    // The result points into a map node, which later insertions do not move.
    auto it = byPrivate_.find(code);
    return it == byPrivate_.end() ? nullptr : &it->second;
}

const std::string* Boards::ByPublicCode(std::string_view code) const {
    auto it = byPublic_.find(code);
    return it == byPublic_.end() ? nullptr : &it->second;
}

} // namespace server
