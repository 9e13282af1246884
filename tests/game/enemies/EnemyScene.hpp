#pragma once
// The flat developer scene (ground top at y = 2, walls at x < 1 and x > 21, a pillar at x 17..18
// up to y = 4) with the hero at hand, a view box on the camera and walkers placed from the template.
#include "engine/core/Object.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"
#include "game/mechanisms/CameraViewBox.hpp"
#include "tests/game/hero/HeroScene.hpp"

namespace game::testing {

constexpr float kGroundTop = 2;

class EnemyScene : public HeroScene {
protected:
    void LoadFlat() {
        Load("dev/flat");
        engine::Object* cam = w.FindWithTag("MainCamera");
        ASSERT_NE(cam, nullptr);
        if (!cam->GetComponent<CameraViewBox>()) cam->AddComponent<CameraViewBox>();
    }
    /// A walker standing at x facing `face`; switched on at once unless `activate` is false.
    EnemyAI* Walker(float x, int face = 1, bool activate = true, float y = kGroundTop) {
        engine::Object* o = w.Instantiate(engine::TemplateRef{"templates/enemies/walker.json"}, {x, y, 0});
        EXPECT_NE(o, nullptr);
        auto* ai = o->GetComponent<EnemyAI>();
        ai->controller->faceDir = face;
        NextStep();
        if (activate) ai->SetEnabled(true);
        return ai;
    }
    /// A static block of the "Solid" layer from (x0, y0) to (x1, y1).
    engine::Object* Block(float x0, float y0, float x1, float y1) {
        engine::Object* o = w.CreateObject("Block");
        o->SetLayer(engine::Project::LayerIndex("Solid"));
        o->SetPosition(engine::Vec3{(x0 + x1) / 2, (y0 + y1) / 2, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize({x1 - x0, y1 - y0});
        return o;
    }
    static float X(const EnemyAI* ai) { return ai->object().Position().x; }
};

} // namespace game::testing
