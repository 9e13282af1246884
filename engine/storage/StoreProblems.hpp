#pragma once
// Where the stores send a failure the player must hear of (a save that did not reach the disk, a
// stored file that could not be read): the program shows it at once, in the game and on stderr.
#include <functional>
#include <string>

namespace engine {

/// Hands `line` (naming the file and the error) to the installed handler, else to the log.
void ReportStoreProblem(const std::string& line);
/// Installs the handler (empty: the log) and returns the one it replaces.
std::function<void(const std::string&)> SetStoreProblemHandler(std::function<void(const std::string&)> handler);

} // namespace engine
