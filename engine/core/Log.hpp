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

/// A developer's line ("All enemies have been killed!"): goes to the debug log only while verbose
/// (--verbose), so that a player's terminal stays quiet.
void DebugLog(std::string_view line);
void SetVerbose(bool on);
bool Verbose();

} // namespace engine
