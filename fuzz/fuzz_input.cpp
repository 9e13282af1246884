// Feeds arbitrary bytes to the --input script parser: it must accept the text or throw LoadError
// naming the file and line, and in an accepted script each run of frame-numbered lines is in frame
// order (a line with another trigger starts a new run).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/LoadError.hpp"
#include "engine/input/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const engine::InputScript s = engine::InputScript::Parse(text, "fuzz.input");
        std::uint64_t last = 0;
        for (const auto& a : s.Actions()) {
            if (a.when != engine::InputScript::When::Frame) {
                last = 0;
                continue;
            }
            if (a.frame < 1 || a.frame < last) std::abort();
            last = a.frame;
        }
    } catch (const engine::LoadError& e) {
        if (e.File() != "fuzz.input") std::abort();
    }
    return 0;
}
