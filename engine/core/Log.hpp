#pragma once
// The debug log: one line a message, each with a severity. Tests may capture it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// How bad a logged line is. Warnings are things that went wrong and were worked around (a stand-in
/// was shown, a default was used); errors are things that went wrong and were not.
enum class LogLevel { Info, Warning, Error };

/// Writes one line to the debug log (stderr unless a sink is set). Warnings and errors are written
/// with "warning: " or "error: " in front.
void Log(std::string_view line);
void Log(LogLevel level, std::string_view line);

/// Replaces where log lines go; an empty function restores stderr. Returns the previous sink.
std::function<void(std::string_view)> SetLogSink(std::function<void(std::string_view)> sink);

/// How many lines of this level were written since the process started.
std::size_t LogCount(LogLevel level);

/// A developer's line ("All enemies have been killed!"): goes to the debug log only while verbose
/// (--verbose), so that a player's terminal stays quiet.
void DebugLog(std::string_view line);
void SetVerbose(bool on);
bool Verbose();

} // namespace engine
