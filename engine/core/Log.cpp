/*
 * Sends each message to the sink if one is set, else to stderr, and tallies it by level. Both Log
 * overloads meet in the one that takes a level, which counts first and then adds the prefix, so a
 * captured line already carries it. The sink and the counters are function-local statics, built on
 * first use.
 */
#include "engine/core/Log.hpp"

#include <array>
#include <atomic>
#include <cstdio>
#include <string>

namespace engine {
namespace {
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
std::array<std::atomic<std::size_t>, 3>& Counts() {
    static std::array<std::atomic<std::size_t>, 3> counts{};
    return counts;
}
void Write(std::string_view line) {
    if (auto& s = Sink()) {
        s(line);
        return;
    }
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
} // namespace

void Log(std::string_view line) {
    Log(LogLevel::Info, line);
}

void Log(LogLevel level, std::string_view line) {
    ++Counts()[static_cast<std::size_t>(level)];
    switch (level) {
    case LogLevel::Info: Write(line); break;
    case LogLevel::Warning: Write("warning: " + std::string(line)); break;
    case LogLevel::Error: Write("error: " + std::string(line)); break;
    }
}

namespace {
bool verbose = false;
}

void DebugLog(std::string_view line) {
    // A line dropped here is not counted either.
    if (verbose) Log(line);
}
void SetVerbose(bool on) { verbose = on; }
bool Verbose() { return verbose; }

std::function<void(std::string_view)> SetLogSink(std::function<void(std::string_view)> sink) {
    auto old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

std::size_t LogCount(LogLevel level) {
    return Counts()[static_cast<std::size_t>(level)];
}

} // namespace engine
