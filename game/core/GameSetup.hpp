#pragma once
// How the program brings the game up: the process-wide services (settings, the cloud layer, the
// device language), the scene sources, the first scene, and the game's part of the run report.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.hpp"
#include "engine/input/InputScript.hpp"

namespace engine {
class World;
}

namespace game {

class GameSetup {
public:
    /// Checks that the data folder can be written, wires DataManager to the settings and the cloud
    /// layer in it, sends store failures to stderr and the store notice (made here, kept across
    /// scenes), registers the scene files and opens the first scene ("Boot").
    static void Setup(engine::World& world, const engine::Options& options);
    /// Once per frame before the world's systems: the cloud layer's events.
    static void PreUpdate();
    /// After the world has shut down.
    static void Shutdown();
    /// Adds "hero", "level", "ghost", "profile" (as stored on disk; null when none) and "saved" (whether
    /// the last save reached the disk; null when nothing was saved) to the report.
    static void Report(nlohmann::ordered_json& report);
    /// 1 when the last save failed, else 0.
    static int ExitStatus();

    /// The scene --scene asked for (start-up opens it instead of the map once the profile is
    /// loaded); empty when none.
    static const std::string& StartSceneOverride();
    /// Sections other parts of the game add to the report ("hero" and "level" come from the level
    /// controller); a section that answers null is written as null.
    static void SetReportSection(const std::string& key, std::function<nlohmann::ordered_json()> provider);

    /// The hero's state for the replay script's conditions; nullopt outside levels.
    static std::optional<engine::InputScript::Subject> ScriptSubject();
    /// Where ScriptSubject reads it (the level controller gives it).
    static void SetScriptSubject(engine::InputScript::SubjectSource source);
};

} // namespace game
