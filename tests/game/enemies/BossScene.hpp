#pragma once
// A boss arena (assets/scenes/dev/troll.tmj or dev/scorpion.tmj: flat ground at y = 2 between walls
// at x 0 and 39, the boss at x 32 guarding a hidden scroll part) with the hero at hand. The hero
// gets plenty of health so that a long fight does not end it, unless a test wants otherwise.
#include "engine/core/Object.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/enemies/BossEnemyAI.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"
#include "game/items/Axe.hpp"
#include "game/items/ScrollPart.hpp"
#include "tests/game/hero/HeroScene.hpp"

namespace game::testing {

constexpr float kArenaFloor = 2;

template <class Boss> class BossScene : public HeroScene {
protected:
    void LoadArena(const char* scene) {
        Load(scene);
        boss = w.FindObjectOfType<Boss>();
        ASSERT_NE(boss, nullptr);
        scroll = w.FindObjectOfType<ScrollPart>(true);
        ASSERT_NE(scroll, nullptr);
        NextStep();
        health->Set(1000, 0);
    }
    /// Puts the hero (standing) at x; the boss stays where it is unless `bossX` is given.
    void Place(float heroX, float bossX = -1) {
        hero->object().SetPosition(engine::Vec2{heroX, kArenaFloor});
        if (bossX >= 0) {
            boss->controller->Body()->SetPosition({bossX, kArenaFloor});
            boss->object().SetPosition(engine::Vec3{bossX, kArenaFloor, boss->object().Position().z});
        }
        NextStep();
    }
    /// An axe thrown from `fromX` at the boss's middle height, flying towards the boss.
    Axe* ThrowAxe(float fromX) {
        const float dir = fromX < boss->posX() ? 1.0f : -1.0f;
        engine::Vec3 from{fromX, kArenaFloor + 1.2f, 0};
        Axe* axe = w.Instantiate(engine::TemplateRef{"templates/items/axe.json"}, from)->GetComponent<Axe>();
        axe->Launch(from, dir, 1);
        return axe;
    }
    float BossX() const { return boss->posX(); }
    float BossHp() const { return boss->health()->HitPoints(); }

    Boss* boss = nullptr;
    ScrollPart* scroll = nullptr;
};

} // namespace game::testing
