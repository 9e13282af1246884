// scrollbound: the program. Everything it does is in the engine's runner and the game's setup.
#include "engine/app/Runner.hpp"
#include "game/core/GameSetup.hpp"

int main(int argc, char** argv) {
    engine::RunHooks hooks;
    hooks.setup = game::GameSetup::Setup;
    hooks.preUpdate = game::GameSetup::PreUpdate;
    hooks.report = game::GameSetup::Report;
    hooks.shutdown = game::GameSetup::Shutdown;
    hooks.exitStatus = game::GameSetup::ExitStatus;
    hooks.scriptSubject = game::GameSetup::ScriptSubject;
    return engine::Main(argc, argv, hooks);
}
