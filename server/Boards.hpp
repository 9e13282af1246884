#pragma once
// The boards the service keeps, read from a JSON file with a "leaderboards" array of
// {"id", "privateCode", "publicCode"} (the game's configuration file has one). A board is written
// through its private code and read through its public one; the codes never reach the store or the
// log, only the board's id does.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace server {

class Boards {
public:
    /// Reads the boards; on failure returns false and says why in `error`, naming the file and place.
    bool Load(const std::filesystem::path& file, std::string& error);
    /// Adds one board; false when the id or either code is empty or already taken.
    bool Add(const std::string& id, const std::string& privateCode, const std::string& publicCode);

    /// The board written with this private code, or null.
    const std::string* ByPrivateCode(std::string_view code) const;
    /// The board read with this public code, or null.
    const std::string* ByPublicCode(std::string_view code) const;
    size_t Size() const { return ids_.size(); }

private:
    std::map<std::string, std::string, std::less<>> byPrivate_, byPublic_;
    std::map<std::string, int, std::less<>> ids_;
};

} // namespace server
