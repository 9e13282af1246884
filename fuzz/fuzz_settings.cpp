// Feeds arbitrary bytes to the device settings store as its stored file: it must open (keeping a
// file it cannot read aside), answer every kind of read with its value or the fallback, and write
// back what it holds so that a second store reads the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/FileCalls.hpp"
#include "engine/storage/Settings.hpp"

namespace {
// Flushing to the disk is what makes a save durable, not what the parser meets: skipped here so
// that each input takes microseconds, not milliseconds.
class NoFlush : public engine::FileCalls {
public:
    int Fsync(int) override { return 0; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = [] {
        engine::SetLogSink([](std::string_view) {});
        // The player's path: a broken file is kept aside and the store starts afresh (strict
        // runs fail on it instead, which is not what is fuzzed here).
        engine::SetStrictAssets(false);
        static NoFlush calls;
        engine::SetFileCalls(&calls);
        static const auto d = std::filesystem::temp_directory_path() / ("sb-fuzz-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        });
        return d;
    }();
    const auto file = dir / "settings.json";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Settings s(file);
    for (const char* key : {"quality", "pp_accepted", "realTimeWatched", "volume", ""}) {
        (void)s.HasKey(key);
        (void)s.GetInt(key, 7);
        (void)s.GetFloat(key, 0.5f);
        (void)s.GetString(key, "fallback");
    }
    const int quality = s.GetInt("quality", 1);
    s.SetInt("fuzz", 1);
    if (!s.LastWriteOk()) std::abort();
    engine::Settings again(file);
    if (again.GetInt("quality", 1) != quality || again.GetInt("fuzz") != 1) std::abort();
    return 0;
}
