#pragma once
// Where the service keeps its scores: the best score of each player on each board, ranked high to
// low (equal scores: the one reached first ranks higher). Every call is safe from any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct StoredScore {
    std::string player;
    std::int64_t score = 0;
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    /// Keeps `score` if it beats the player's score on the board (or the player has none). Returns
    /// only once the change is durable; false when it could not be stored.
    virtual bool Add(const std::string& board, const std::string& player, std::int64_t score) = 0;
    /// The board's best `count` entries, best first; none when the store could not be read.
    virtual std::optional<std::vector<StoredScore>> Top(const std::string& board, int count) = 0;
};

/// Milliseconds since 1970: when a score was reached, which orders equal scores.
std::int64_t NowMilliseconds();

} // namespace server
