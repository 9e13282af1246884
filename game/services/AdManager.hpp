#pragma once
// The rewarded-video service. For now only its start-up call exists, so that start-up keeps its
// order; the video stand-in fills it in.
namespace game {

class AdManager {
public:
    AdManager() = delete;
    /// Brings the ad network up once per process; later calls do nothing. Never fails.
    static void Initialize();
    /// Whether Initialize has run in this process.
    static bool IsInitialized();
};

} // namespace game
