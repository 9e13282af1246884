/*
 * Awake swaps a sprite, an animator controller and a particle colour for those of the scene's
 * world, whose number comes from WorldTiles. InWorld gives back its input when there is nothing to
 * swap, so Awake compares the two paths before it sets anything.
 */
#include "game/level/WorldLook.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/storage/Resources.hpp"
#include "game/level/WorldTiles.hpp"

namespace game {

SB_COMPONENT(WorldLook) {
    t.Field("look", &WorldLook::look);
    t.Field("particles", &WorldLook::particles);
    t.Field("particleColors", &WorldLook::particleColors);
}

std::string WorldLook::InWorld(const std::string& path, int w) {
    const size_t slash = path.rfind('/');
    if (w <= 1 || slash == std::string::npos) return path;
    // The slash goes into both halves, so "a/b.svg" in world 3 becomes "a/world3/b.svg".
    const std::string own = path.substr(0, slash + 1) + "world" + std::to_string(w) + path.substr(slash);
    return engine::Resources::Find(own) ? own : path;
}

void WorldLook::Awake() {
    const int w = WorldTiles::SceneWorld(world());
    if (engine::ParticleSystem* p = particles.Get();
        p && w >= 1 && static_cast<size_t>(w) <= particleColors.size())
        p->startColor = particleColors[static_cast<size_t>(w - 1)];
    // The colour is set before this return because the list has an entry for the first world too,
    // while that world's pictures are the authored ones.
    if (w == 1) return;
    engine::Object& o = look ? *look.Get() : object();
    if (auto* r = o.GetComponent<engine::SpriteRenderer>()) {
        const std::string path = InWorld(r->sprite.path, w);
        if (path != r->sprite.path) r->SetSprite(engine::AssetRef<engine::Sprite>(path));
    }
    if (auto* a = o.GetComponent<engine::Animator>(); a && !a->controller.empty()) {
        const std::string path = InWorld(a->controller.path, w);
        if (path != a->controller.path) {
            a->controller = engine::AssetRef<engine::AnimatorController>(path);
            a->SetController(a->controller.Shared());
        }
    }
}

} // namespace game
