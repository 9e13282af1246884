#pragma once
// The online leaderboard client. For now only its start-up call exists, so that start-up keeps its
// order; the leaderboard client fills it in.
namespace game {

class Highscores {
public:
    Highscores() = delete;
    /// Prepares the client once per process; later calls do nothing. Never fails.
    static void Initialize();
    /// Whether Initialize has run in this process.
    static bool IsInitialized();
};

} // namespace game
