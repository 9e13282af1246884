#pragma once
// The debug log: plain lines, no levels. Tests may capture it.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Writes one line to the debug log (stderr unless a sink is set).
void Log(std::string_view line);

/// Replaces where log lines go; an empty function restores stderr. Returns the previous sink.
std::function<void(std::string_view)> SetLogSink(std::function<void(std::string_view)> sink);

} // namespace engine
