#pragma once
// A boss arena (assets/scenes/dev/troll.tmj, dev/scorpion.tmj, dev/bear.tmj...: flat ground at y = 2
// between walls at x 0 and 39, the boss at x 32 guarding a hidden scroll part) with the hero at hand,
// and what every fight of a test does: wait for a phase, hold the moves' controls, fetch the part the
// boss drops. The hero gets plenty of health so that a long fight does not end it, unless a test
// wants otherwise.
#include "engine/core/Object.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/enemies/BossEnemyAI.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"
#include "game/items/Axe.hpp"
#include "game/items/ScrollPart.hpp"
#include "game/level/GameMaster.hpp"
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
        Axe* axe = w.Instantiate(engine::TemplateRef{"templates/items/axe.json"}, from)->template GetComponent<Axe>();
        axe->Launch(from, dir, 1);
        return axe;
    }
    /// Runs frames until `done()` holds, `seconds` at most; whether it held.
    template <class Done> bool RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frame();
        return done();
    }
    /// Holds one control of the fight's moves at a time (null: none), letting go of the one before.
    void Hold(const char* control) {
        if (held == control) return;
        if (held) Release(held);
        if (control) Press(control);
        held = control;
    }
    /// The boss is down: every control let go, the part it dropped is taken (it may fall onto the
    /// hero at once; else the hero walks to it, `seconds` at most), and that completes the level.
    void FetchTheScrollPart(float seconds = 8) {
        Hold(nullptr);
        Release("attack");
        for (int i = 0; i < 90 && gm->state() == GameMaster::State::Playing; ++i) Frame();
        if (gm->state() == GameMaster::State::Playing) {
            ASSERT_TRUE(scroll->object().activeSelf());
            const float scrollX = scroll->object().Position().x;
            Press(scrollX < Feet().x ? "left" : "right");
            for (int i = 0; i < static_cast<int>(60 * seconds) && gm->state() == GameMaster::State::Playing; ++i)
                Frame();
            EXPECT_EQ(gm->state(), GameMaster::State::Completed)
                << "scroll from " << scrollX << ", hero at " << Feet().x << "," << Feet().y << ", boss " << BossX();
        }
        EXPECT_EQ(gm->state(), GameMaster::State::Completed);
    }
    float BossX() const { return boss->posX(); }
    float BossHp() const { return boss->health()->HitPoints(); }

    Boss* boss = nullptr;
    ScrollPart* scroll = nullptr;
    const char* held = nullptr; ///< the control Hold keeps down
};

} // namespace game::testing
