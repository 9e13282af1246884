// Feeds arbitrary bytes to the template reader: parsed as a template and instantiated into a world
// with one component that has a field of every authored kind, a copy of it made, a few frames run
// and everything destroyed. LoadError is the only way to refuse; any other exception, crash or
// sanitizer report is a finding. Nested "template" references reach the project's own templates.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"

namespace {

enum class Mood { Calm, Angry };

class Critter : public engine::Component {
public:
    float speed = 1;
    int lives = 3;
    bool shy = false;
    std::string title;
    Mood mood = Mood::Calm;
    engine::Vec2 home;
    engine::Color tint;
    engine::LayerMask mask;
    std::vector<int> path;
    engine::Handle<engine::Object> eye;
    engine::Handle<Critter> buddy;
    engine::TemplateRef spawn;
    engine::EventList onPoke;
    int poked = 0;
    void Poke(int n) { poked += n; }
    void Update() override {
        onPoke.Invoke();
        if (auto* o = eye.Get()) o->SetActive(!o->activeSelf());
    }
};

} // namespace

SB_ENUM_NAMES(Mood, "Calm", "Angry");

namespace {
SB_COMPONENT(Critter) {
    t.Field("speed", &Critter::speed);
    t.Field("lives", &Critter::lives);
    t.Field("shy", &Critter::shy);
    t.Field("title", &Critter::title);
    t.Field("mood", &Critter::mood);
    t.Field("home", &Critter::home);
    t.Field("tint", &Critter::tint);
    t.Field("mask", &Critter::mask);
    t.Field("path", &Critter::path);
    t.Field("eye", &Critter::eye);
    t.Field("buddy", &Critter::buddy);
    t.Field("spawn", &Critter::spawn);
    t.Field("onPoke", &Critter::onPoke);
    t.Method("Poke", &Critter::Poke);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::SetLogSink([](std::string_view) {});
        engine::SetAssetsDir(SB_DEFAULT_ASSETS_DIR);
        return true;
    }();
    (void)quiet;
    const auto def = nlohmann::json::parse(data, data + size, nullptr, false);
    if (def.is_discarded()) return 0;
    engine::World w;
    try {
        engine::Object* o = w.InstantiateJson(def, "fuzz.json");
        if (o) {
            w.Instantiate(*o);
            for (int frame = 0; frame < 3; ++frame)
                w.Frame(1.0f / 60.0f);
            w.Destroy(o);
            w.Frame(1.0f / 60.0f);
        }
    } catch (const engine::LoadError&) {
    }
    return 0;
}
