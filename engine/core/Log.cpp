#include "engine/core/Log.hpp"

#include <cstdio>

namespace engine {
namespace {
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
} // namespace

void Log(std::string_view line) {
    if (auto& s = Sink()) {
        s(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

namespace {
bool verbose = false;
}

void DebugLog(std::string_view line) {
    if (verbose) Log(line);
}
void SetVerbose(bool on) { verbose = on; }
bool Verbose() { return verbose; }

std::function<void(std::string_view)> SetLogSink(std::function<void(std::string_view)> sink) {
    auto old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

} // namespace engine
