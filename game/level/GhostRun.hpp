#pragma once
// The best run of a level as the ghost plays it back: the hero's place, animation state and facing
// sampled kSampleRate times a second of level time, kept in the data folder as
// "ghosts/<level>.ghost".
//
// The file is small and checked whole (all numbers little-endian):
//   "SBGH"  u16 version (1)  u16 samples a second  f32 the run's time in seconds
//   u8 length + the level's name   u32 sample count
//   per sample: u8 flags (1 facing right, 2 absolute place follows), u8 animation state,
//               then i32 x, i32 y (absolute) or i16 dx, i16 dy (from the sample before), in 1/256 unit
//   u32 CRC-32 of everything before it
// A file that is missing, short, long, of another version or level, or whose check fails is no
// ghost (Decode says why); it is never trusted in part.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.hpp"

namespace game {

struct GhostSample {
    engine::Vec2 position;
    uint8_t state = 0; ///< the hero animator's "state"
    bool facingRight = true;
};

struct GhostRun {
    static constexpr uint16_t kVersion = 1;
    static constexpr int kSampleRate = 30;
    /// Longer runs are not kept (ten minutes of samples).
    static constexpr size_t kMaxSamples = size_t(kSampleRate) * 60 * 10;
    static constexpr float kUnit = 1.0f / 256;
    /// Units between two samples beyond which the ghost is not moved smoothly between them.
    static constexpr float kLeap = 3;

    std::string level;
    float time = 0; ///< seconds the run took
    std::vector<GhostSample> samples;

    std::string Encode() const;
    /// The run in `bytes`, or nullopt with `why` set (when given).
    static std::optional<GhostRun> Decode(std::string_view bytes, std::string* why = nullptr);

    /// The data folder's file of `level`.
    static std::filesystem::path File(const std::filesystem::path& dataDir, std::string_view level);

    /// The sample at level time `t`, between the two samples around it; false past the end.
    bool At(float t, GhostSample& out) const;
};

/// CRC-32 (the common reflected 0xEDB88320 polynomial).
uint32_t Crc32(std::span<const unsigned char> bytes);

} // namespace game
