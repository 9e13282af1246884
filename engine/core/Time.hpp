#pragma once
// Scaled and real time of the running world. Set by the main loop; read by everyone.
#include <cstdint>

namespace engine {

class Time {
public:
    /// Seconds of scaled time since the last frame (the fixed step inside fixed steps and physics events).
    static float Delta() { return inFixed_ ? fixedDelta_ : delta_; }
    /// Real seconds since the last frame, whatever the time scale.
    static float UnscaledDelta() { return unscaledDelta_; }
    /// Scaled clock in seconds since the world started (the fixed clock inside fixed steps).
    static double Now() { return inFixed_ ? fixedTime_ : time_; }
    static double UnscaledNow() { return unscaledTime_; }
    static float FixedDelta() { return fixedDelta_; }
    static double FixedTime() { return fixedTime_; }
    static float Scale() { return scale_; }
    /// 0 stops fixed steps, scaled waits, animators and particles; real-time waits go on.
    static void SetScale(float s) { scale_ = s < 0 ? 0 : s; }
    /// Scaled seconds since the active scene became active.
    static double SinceSceneLoad() { return time_ - sceneStart_; }
    static uint64_t FrameCount() { return frame_; }
    static bool InFixedStep() { return inFixed_; }
    /// How far this frame's scaled clock has gone past the last fixed step, as a fraction of a step
    /// (0..1): what smooth drawing blends the last two steps by.
    static float FixedAlpha() { return fixedAlpha_; }

private:
    friend class World;
    friend class Scheduler;
    static inline float delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = 0.02f, scale_ = 1, fixedAlpha_ = 0;
    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, sceneStart_ = 0;
    static inline uint64_t frame_ = 0;
    static inline bool inFixed_ = false;
};

} // namespace engine
