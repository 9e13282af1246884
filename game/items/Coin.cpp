/*
 * Decides at start how a coin may behave later, and reports it when the hero collects it. Start
 * settles two flags: ignoreWeight, which GetDown reads, and statistical, which OnCollect passes on
 * to LevelCounters. Launch has to come before Start for a popped-out coin to be left out of the
 * statistics.
 */
#include "game/items/Coin.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/Layers.hpp"
#include "game/effects/UpDownRolling.hpp"
#include "game/core/PlayAt.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/level/GameMaster.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(Coin) { t.Base<MagneticItem>(); }

void Coin::Start() {
    Item::Start();
    if (upDown) {
        int solid = engine::Project::LayerIndex(Layers::Solid);
        // A negative index must not reach the shift, so it gives an empty mask instead; index 3,
        // for example, gives 1 << 3 = 8.
        engine::LayerMask mask{solid >= 0 ? 1u << solid : 0u};
        ignoreWeight = engine::Physics2D::OverlapCircle(object().Position2(), 0.5f, mask) != nullptr;
    }
    // Only coins placed in the level count for its statistics: a coin popped out of a chest or a
    // block in the level's first moments must not.
    statistical = !WasLaunched() && engine::Time::SinceSceneLoad() < 0.1;
}

void Coin::GetDown() {
    // A magnetized coin is kinematic and steered by MagneticItem::Follow. Making it dynamic here
    // would switch its root collider back on and let forces disturb the flight.
    if (ignoreWeight || magnetized) return;
    if (auto* u = upDown.Get()) u->Stop();
    if (auto* c = coll2d.Get()) c->SetEnabled(true);
    if (auto* b = body.Get()) {
        b->SetBodyType(engine::BodyType2D::Dynamic);
        b->AddForce({engine::Random::Range(-0.6f, 0.6f), 0}, engine::ForceMode2D::Impulse);
    }
}

void Coin::OnCollect(engine::Collider2D&) {
    LevelCounters::CoinGet(statistical);
    if (GameMaster* gm = GameMaster::Instance)
        Utils::PlayAt(gm->CoinCollectEffect(), object().Position2(), false);
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->CoinGet());
}

} // namespace game
