/*
 * Turns a recorded run into a compact byte string and back, and looks up where the ghost stands at
 * a given time. Encoding and decoding mirror each other field by field through a small byte writer
 * and reader, so a change to the layout has to be made on both sides together with the version.
 * Positions travel as whole 1/256 units, mostly as differences from the sample before. A checksum
 * over all preceding bytes is verified before any field is parsed.
 */
#include "game/level/GhostRun.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace game {

namespace {
constexpr char kMagic[4] = {'S', 'B', 'G', 'H'};
constexpr uint8_t kFacingRight = 1, kAbsolute = 2;

// Entry i is the remainder of byte i after eight shift steps, so Crc32 can take a whole byte per
// lookup instead of a bit at a time.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

class Writer {
public:
    void U8(uint8_t v) { out.push_back(static_cast<char>(v)); }
    void U16(uint16_t v) { Bytes(v, 2); }
    void U32(uint32_t v) { Bytes(v, 4); }
    void I16(int16_t v) { Bytes(static_cast<uint16_t>(v), 2); }
    void I32(int32_t v) { Bytes(static_cast<uint32_t>(v), 4); }
    void F32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    std::string out;

private:
    // Lowest byte first whatever the machine's own order: 0x1234 with n = 2 goes out as 34 12.
    // Signed values pass through the unsigned type of the same width, so -2 as I16 is FE FF.
    void Bytes(uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            U8(static_cast<uint8_t>(v >> (8 * i)));
    }
};

// Reads back what Writer wrote. Each read checks the remaining length first and returns false
// without moving on, so a short input cannot be read past its end.
class Reader {
public:
    explicit Reader(std::string_view b) : bytes(b) {}
    bool U8(uint8_t& v) {
        if (at + 1 > bytes.size()) return false;
        v = static_cast<uint8_t>(bytes[at++]);
        return true;
    }
    bool U16(uint16_t& v) {
        uint32_t w;
        if (!Bytes(w, 2)) return false;
        v = static_cast<uint16_t>(w);
        return true;
    }
    bool U32(uint32_t& v) { return Bytes(v, 4); }
    bool I16(int16_t& v) {
        uint16_t w;
        if (!U16(w)) return false;
        v = static_cast<int16_t>(w);
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t w;
        if (!U32(w)) return false;
        v = static_cast<int32_t>(w);
        return true;
    }
    bool F32(float& f) {
        uint32_t v;
        if (!U32(v)) return false;
        std::memcpy(&f, &v, 4);
        return true;
    }
    bool Text(std::string& s, size_t n) {
        if (at + n > bytes.size()) return false;
        s.assign(bytes.substr(at, n));
        at += n;
        return true;
    }
    size_t Left() const { return bytes.size() - at; }

private:
    bool Bytes(uint32_t& v, int n) {
        if (at + size_t(n) > bytes.size()) return false;
        v = 0;
        for (int i = 0; i < n; ++i)
            v |= uint32_t(static_cast<uint8_t>(bytes[at++])) << (8 * i);
        return true;
    }
    std::string_view bytes;
    size_t at = 0;
};

// Rounds to the nearest 1/256 unit: 1.5 becomes 384. The work is in double because a float cannot
// hold the int32 maximum exactly, and the clamp keeps huge positions within what the cast can
// take.
int32_t Quantised(float v) {
    const double q = std::round(double(v) / GhostRun::kUnit);
    constexpr double lim = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(q, -lim, lim));
}

std::optional<GhostRun> Fail(std::string* why, const char* what) {
    if (why) *why = what;
    return std::nullopt;
}
} // namespace

uint32_t Crc32(std::span<const unsigned char> bytes) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    // Starting from all ones and inverting at the end are part of the common CRC-32; the text
    // "123456789" gives 0xCBF43926.
    return c ^ 0xFFFFFFFFu;
}

std::string GhostRun::Encode() const {
    Writer w;
    w.out.reserve(32 + level.size() + samples.size() * 6);
    for (char c : kMagic)
        w.U8(static_cast<uint8_t>(c));
    w.U16(kVersion);
    w.U16(kSampleRate);
    w.F32(time);
    // The length is stored in one byte, so a longer name is cut to 255 bytes.
    const std::string name = level.substr(0, 255);
    w.U8(static_cast<uint8_t>(name.size()));
    w.out += name;
    const size_t n = std::min(samples.size(), kMaxSamples);
    w.U32(static_cast<uint32_t>(n));
    // The previous place is kept in quantised units, exactly as the decoder rebuilds it, so
    // rounding errors do not add up along the run.
    int32_t px = 0, py = 0;
    for (size_t i = 0; i < n; ++i) {
        const GhostSample& s = samples[i];
        const int32_t x = Quantised(s.position.x), y = Quantised(s.position.y);
        const int64_t dx = int64_t(x) - px, dy = int64_t(y) - py;
        // The first sample has nothing to differ from, and a step beyond 16 bits (about 128 units)
        // does not fit the short form. The differences are 64-bit because two far int32 places can
        // be further apart than an int32 holds.
        const bool absolute = i == 0 || dx < INT16_MIN || dx > INT16_MAX || dy < INT16_MIN || dy > INT16_MAX;
        w.U8(static_cast<uint8_t>((s.facingRight ? kFacingRight : 0) | (absolute ? kAbsolute : 0)));
        w.U8(s.state);
        if (absolute) {
            w.I32(x);
            w.I32(y);
        } else {
            w.I16(static_cast<int16_t>(dx));
            w.I16(static_cast<int16_t>(dy));
        }
        px = x;
        py = y;
    }
    // Taken before the checksum itself is appended, so it covers the magic, header and samples.
    const uint32_t crc = Crc32({reinterpret_cast<const unsigned char*>(w.out.data()), w.out.size()});
    w.U32(crc);
    return std::move(w.out);
}

std::optional<GhostRun> GhostRun::Decode(std::string_view bytes, std::string* why) {
    // Room for the magic and the checksum; the substr calls below rely on it.
    if (bytes.size() < 4 + 4) return Fail(why, "too short");
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) return Fail(why, "not a ghost file");
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader tail(bytes.substr(bytes.size() - 4));
    uint32_t crc = 0;
    tail.U32(crc);
    if (Crc32({reinterpret_cast<const unsigned char*>(body.data()), body.size()}) != crc)
        return Fail(why, "its check does not match (damaged or cut short)");
    // The checksum covered the magic too, but parsing starts after it.
    Reader r(body.substr(4));
    uint16_t version = 0, rate = 0;
    GhostRun run;
    uint8_t nameLength = 0;
    uint32_t count = 0;
    if (!r.U16(version) || !r.U16(rate) || !r.F32(run.time) || !r.U8(nameLength) || !r.Text(run.level, nameLength) ||
        !r.U32(count))
        return Fail(why, "its header is cut short");
    if (version != kVersion) return Fail(why, "of another version");
    if (rate != kSampleRate) return Fail(why, "of another sample rate");
    if (!std::isfinite(run.time) || run.time <= 0) return Fail(why, "its time is not a time");
    // Each sample takes at least 6 bytes: a count the rest cannot hold is refused before reserving.
    if (count == 0 || count > kMaxSamples || r.Left() < size_t(count) * 6) return Fail(why, "its sample count is wrong");
    run.samples.reserve(count);
    // Carried from sample to sample: a relative sample adds to these, an absolute one replaces
    // them. After x = 384, a dx of 16 gives 400, which is 1.5625 units.
    int32_t x = 0, y = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t flags = 0, state = 0;
        if (!r.U8(flags) || !r.U8(state)) return Fail(why, "its samples are cut short");
        if (flags & ~(kFacingRight | kAbsolute)) return Fail(why, "a sample has unknown flags");
        if (flags & kAbsolute) {
            if (!r.I32(x) || !r.I32(y)) return Fail(why, "its samples are cut short");
        } else {
            int16_t dx = 0, dy = 0;
            if (i == 0) return Fail(why, "its first sample has no place");
            if (!r.I16(dx) || !r.I16(dy)) return Fail(why, "its samples are cut short");
            // Added in 64 bits and clamped, since a crafted or odd chain of differences could
            // otherwise overflow the int.
            x = static_cast<int32_t>(std::clamp<int64_t>(int64_t(x) + dx, INT32_MIN, INT32_MAX));
            y = static_cast<int32_t>(std::clamp<int64_t>(int64_t(y) + dy, INT32_MIN, INT32_MAX));
        }
        run.samples.push_back({{float(x) * kUnit, float(y) * kUnit}, state, (flags & kFacingRight) != 0});
    }
    if (r.Left() != 0) return Fail(why, "it has bytes after its samples");
    return run;
}

std::filesystem::path GhostRun::File(const std::filesystem::path& dataDir, std::string_view level) {
    return dataDir / "ghosts" / (std::string(level) + ".ghost");
}

bool GhostRun::At(float t, GhostSample& out) const {
    // Written as a negation so that NaN is refused along with negative times. `out` is left
    // untouched whenever the result is false.
    if (samples.empty() || !(t >= 0)) return false;
    const float f = t * kSampleRate;
    // Compared before the cast: a time far past the run (or infinite) has no size_t.
    if (!(f < float(samples.size()))) return false;
    const size_t i = static_cast<size_t>(f);
    if (i >= samples.size()) return false;
    // State and facing come from the earlier sample; just the position is blended. At t = 0.05, f
    // is 1.5, so the place is halfway between samples 1 and 2. The last sample has no successor
    // and is held for its 1/30 second.
    out = samples[i];
    if (i + 1 < samples.size()) {
        const float k = f - float(i);
        const engine::Vec2 a = samples[i].position, b = samples[i + 1].position;
        // A jump (a reborn far away) is taken at once, not glided over.
        if (std::abs(b.x - a.x) < kLeap && std::abs(b.y - a.y) < kLeap)
            out.position = {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
    }
    return true;
}

} // namespace game
