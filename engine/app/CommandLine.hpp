#pragma once
// The program's command line:
//   scrollbound [--scene NAME] [--data-dir DIR] [--assets DIR] [--headless] [--frames N]
//               [--input FILE] [--screenshot FILE[@FRAME]]... [--report FILE] [--lang CODE]
//               [--window WxH] [--fullscreen] [--seed N] [--debug-draw] [--verbose] [--version] [--help]
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Screenshot {
    std::filesystem::path file;
    int64_t frame = -1; // -1: the last frame
};

struct Options {
    std::string scene;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir; // empty: SCROLLBOUND_ASSETS, else the installed ones, else the sources'
    bool headless = false;
    int64_t frames = -1; // -1: until quit
    std::filesystem::path inputFile;
    std::vector<Screenshot> screenshots; // each --screenshot, in order
    std::filesystem::path reportFile;
    std::string lang;
    int windowWidth = 1280, windowHeight = 720;
    bool windowGiven = false; // --window was given (it wins over the window kept from the last run)
    bool fullscreen = false;
    uint32_t seed = 1;
    bool seedGiven = false;
    bool debugDraw = false;
    bool verbose = false; // the developer's debug lines on stderr
    bool version = false, help = false;
};

struct CommandLineResult {
    Options options;
    std::string error; // empty when the line was good
};

/// Parses the arguments (without the program name). Unknown options and bad values give an error
/// naming the option.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

/// The usage text printed by --help.
std::string UsageText();

/// The data folder without --data-dir: $XDG_DATA_HOME/scrollbound, else ~/.local/share/scrollbound;
/// relative values are ignored. Empty when neither gives an absolute folder.
std::filesystem::path DefaultDataDir();

} // namespace engine
