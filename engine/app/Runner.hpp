#pragma once
// The main loop: opens the display (or the headless one), feeds input and the replay script, pumps
// web requests, runs World frames at the target rate (a fixed 1/60 s per frame headless), writes the
// screenshot and the report, and shuts down so every component sees quit.
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.hpp"
#include "engine/input/InputScript.hpp"

namespace engine {

class World;

/// Extra gamepad mappings, one a line in SDL's text form, read from the data folder at start-up.
inline constexpr const char* kPadMappingsFile = "gamecontrollerdb.txt";

struct RunHooks {
    /// Registers scene sources and services and loads the first scene (the loop has not run yet).
    std::function<void(World&, const Options&)> setup;
    /// Called once per frame before the world's PreUpdate systems (service completions).
    std::function<void()> preUpdate;
    /// Fills the game's part of the report (hero, level, profile) at the end of the run.
    std::function<void(nlohmann::ordered_json& report)> report;
    /// Called after the world has shut down (services flush what they hold).
    std::function<void()> shutdown;
    /// The exit status of a run that ended well, asked after the report is written (non-zero, for
    /// instance, when the last save failed).
    std::function<int()> exitStatus;
    /// The state the replay script's conditions look at (the hero's), when there is one.
    InputScript::SubjectSource scriptSubject;
};

/// Runs the program with parsed options; returns the exit status (2 for bad input, checked before
/// the run: options, files, the report's path, a data folder to use).
int Run(const Options& options, const RunHooks& hooks);

/// Parses argv, handles --help and --version, and runs; bad options exit with status 2 and a
/// message on stderr, before any window opens.
int Main(int argc, char** argv, const RunHooks& hooks);

} // namespace engine
