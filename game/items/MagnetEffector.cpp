/*
 * Pulls magnetic items near the hero towards it until the time runs out. Execute has to be called
 * on a new effector: it finds the hero, starts Scan, sets self and registers with PowerUps. Update
 * advances timeElapsed and moves the icon and the search centre; Scan reads both, so Refresh
 * prolongs the running loop just by zeroing the time.
 */
#include "game/items/MagnetEffector.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/effects/FadeOuter.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/items/MagneticItem.hpp"
#include "game/items/PowerUps.hpp"

namespace game {

SB_COMPONENT(MagnetEffector) {
    t.Field("fader", &MagnetEffector::fader);
    t.Field("layerMask", &MagnetEffector::layerMask);
    t.Field("actionTime", &MagnetEffector::actionTime);
    t.Field("radius", &MagnetEffector::radius);
    t.Field("force", &MagnetEffector::force);
    t.Field("iconYOffset", &MagnetEffector::iconYOffset);
}

namespace {
constexpr float kScanPeriod = 0.2f;
}

void MagnetEffector::Execute() {
    PlayerController* hero = LevelCounters::PlayerHero();
    target_ = hero;
    // Heights count from the hero's origin: a growth of 2 with the default offset puts the icon
    // 2.45 above it and the search centre 1 above it.
    iconHeight_ = iconYOffset + (hero ? hero->growth : 0.0f);
    heroHalfHeight_ = hero ? hero->growth * 0.5f : 0.0f;
    // Sets center_ before Scan can search around it.
    Follow();
    StartRoutine(Scan());
    self.Set(*this);
    PowerUps::Add(*this, [](engine::Component& e) { static_cast<MagnetEffector&>(e).End(); }, false);
}

void MagnetEffector::Follow() {
    if (PlayerController* hero = target_.Get()) {
        engine::Vec3 p = hero->object().Position();
        object().SetPosition(engine::Vec3(p.x, p.y + iconHeight_, p.z));
        center_ = {p.x, p.y + heroHalfHeight_};
    }
}

void MagnetEffector::Update() {
    timeElapsed += engine::Time::Delta();
    Follow();
}

engine::Routine MagnetEffector::Scan() {
    while (timeElapsed < actionTime) {
        if (PlayerController* hero = target_.Get()) {
            int n = engine::Physics2D::OverlapCircle(center_, radius, colliders_, layerMask);
            for (int i = 0; i < n; ++i) {
                // The colliders searched for sit on an item's child, while the MagneticItem is on
                // the parent.
                engine::Object* parent = colliders_[static_cast<size_t>(i)]->object().Parent();
                // An item already flying keeps its pull: a fresh one would start again from rest.
                if (auto* item = parent ? parent->GetComponent<MagneticItem>() : nullptr;
                    item && !item->magnetized)
                    item->Magnetize(hero->object(), heroHalfHeight_, force);
            }
        }
        // The time is tested only between waits, so the effect may outlast actionTime by about one
        // period.
        co_await engine::WaitSeconds(kScanPeriod);
    }
    // Cleared before the fade: a magnet collected while the icon fades must start a new effector,
    // as refreshing this one could not restart its finished scan.
    self.Clear(*this);
    if (FadeOuter* f = fader.Get())
        f->Do();
    else
        world().Destroy(&object());
}

void MagnetEffector::OnDestroy() {
    self.Clear(*this);
}

void MagnetEffector::End() {
    self.Clear(*this);
    if (!object().IsDestroying()) world().Destroy(&object());
}

} // namespace game
