#pragma once
// The player's bindings kept in the data folder's controls.json (see Bindings for its form): read
// into the Input at start, written back whole and atomically after each change in the game.
//
// Nothing of the player's is lost: a file that does not read as bindings is said (naming it and the
// fault), the defaults are used, and the first save moves it aside ("controls.json.bad-N") before
// writing; a file that could not be read at all is never written over in that run (saves say so).
// Every failed save is reported (ReportStoreProblem: the screen's strip and stderr).
#include <filesystem>
#include <string>

namespace engine {

class Input;
class World;

class ControlsFile {
public:
    /// The world's one file (its folder set by Load).
    static ControlsFile& Of(World& world);

    /// Reads `dataDir`'s file into `input` when there is one.
    void Load(Input& input, const std::filesystem::path& dataDir);
    /// Writes `input`'s bindings. False (and reported) when they did not reach the disk.
    bool Save(const Input& input);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::string blocked_;     // why nothing is written in this run; empty when writing
    bool keepAside_ = false;  // the file there is not ours to overwrite: move it aside first
};

} // namespace engine
