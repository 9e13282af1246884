#pragma once
// Writes `seconds` of silence as a mono 16-bit PCM WAV file: a real clip for sound tests, which keep
// time whether or not there is a sound device.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test {

inline void WriteSilentWav(const std::filesystem::path& file, float seconds, int rate = 22050) {
    auto put16 = [](std::string& s, std::uint16_t v) { s += char(v & 0xff), s += char(v >> 8); };
    auto put32 = [&](std::string& s, std::uint32_t v) {
        put16(s, std::uint16_t(v & 0xffff)), put16(s, std::uint16_t(v >> 16));
    };
    const auto samples = std::uint32_t(seconds * float(rate)), bytes = samples * 2;
    std::string s = "RIFF";
    put32(s, 36 + bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1); // PCM
    put16(s, 1); // mono
    put32(s, std::uint32_t(rate));
    put32(s, std::uint32_t(rate) * 2); // bytes per second
    put16(s, 2);                       // bytes per frame
    put16(s, 16);                      // bits per sample
    s += "data";
    put32(s, bytes);
    s.append(bytes, '\0');
    std::ofstream(file, std::ios::binary) << s;
}

} // namespace engine::test
