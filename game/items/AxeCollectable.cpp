/*
 * Gives the axes to the nearest launcher at or above the object that touched the item, then plays
 * the effect and sound.
 */
#include "game/items/AxeCollectable.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/core/PlayAt.hpp"
#include "game/items/AxeProjectile.hpp"
#include "game/level/GameMaster.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(AxeCollectable) {
    t.Base<MagneticItem>();
    t.Field("count", &AxeCollectable::count);
}

void AxeCollectable::OnCollect(engine::Collider2D& target) {
    engine::Object* o = &target.object();
    AxeProjectile* launcher = nullptr;
    // The collider may sit on a child of the hero, so the search climbs until a launcher turns up
    // or the parents run out. In the latter case the item gives no axes.
    for (; o && !launcher; o = o->Parent()) launcher = o->GetComponent<AxeProjectile>();
    if (launcher) launcher->AddQuantity(count);
    if (GameMaster* gm = GameMaster::Instance)
        Utils::PlayAt(gm->AxeCollectEffect(), object().Position2(), true);
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->axe_get);
}

} // namespace game
