// Feeds arbitrary bytes to the best-run ghost's reader, once as they are and once with the check
// value mended (so that mutations reach the samples instead of stopping at the check). A run that
// is read must write back to bytes that read as the same run, and play back at any time without
// a crash or a place that is not a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "game/level/GhostRun.hpp"

namespace {

void Check(std::string_view bytes) {
    const auto run = game::GhostRun::Decode(bytes);
    if (!run) return;
    const std::string once = run->Encode();
    const auto again = game::GhostRun::Decode(once);
    if (!again || again->Encode() != once) std::abort();
    const float times[] = {0, run->time * 0.5f, run->time, run->time * 2, 1e30f, std::numeric_limits<float>::infinity(),
                           -1, std::numeric_limits<float>::quiet_NaN()};
    for (float t : times) {
        game::GhostSample s;
        if (run->At(t, s) && !(std::isfinite(s.position.x) && std::isfinite(s.position.y))) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (bytes.size() >= 8) {
        const uint32_t crc = game::Crc32({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size() - 4});
        for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
        Check(bytes);
    }
    return 0;
}
