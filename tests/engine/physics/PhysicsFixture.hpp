#pragma once
// A fresh World per test with helpers that build bodies in code, and layers of the tests' own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/ShapesCollider2D.hpp"

namespace engine::testing {

// Spare layers whose meetings the tests set themselves (the project's own layers may change).
constexpr int kSolid = 24, kTrigger = 25, kMover = 26, kLoner = 27;

inline LayerMask Mask(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers) m.bits |= 1u << l;
    return m;
}

class PhysicsFixture : public ::testing::Test {
public:
    void SetUp() override {
        Project::EnsureLoaded();
        for (int a : {kSolid, kTrigger, kMover, kLoner})
            for (int b : {kSolid, kTrigger, kMover, kLoner}) Project::SetLayersMeet(a, b, a != kLoner && b != kLoner);
    }
    /// One fixed step (the world's fixed step is 0.02 s).
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) w.Frame(0.02f);
    }
    Object* Make(const std::string& name, Vec2 pos, int layer = kSolid, Object* parent = nullptr) {
        Object* o = w.CreateObject(name, parent);
        o->SetLayer(layer);
        o->SetPosition(pos);
        return o;
    }
    /// A box collider on a new object; with a body of `type` unless `withBody` is false.
    BoxCollider2D* Box(const std::string& name, Vec2 pos, Vec2 size, bool withBody, BodyType2D type,
                       bool trigger = false, int layer = kSolid) {
        Object* o = Make(name, pos, layer);
        if (withBody) o->AddComponent<Rigidbody2D>()->SetBodyType(type);
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        b->Refresh();
        return b;
    }
    BoxCollider2D* StaticBox(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false,
                             int layer = kSolid) {
        return Box(name, pos, size, false, BodyType2D::Static, trigger, layer);
    }
    World w;
};

} // namespace engine::testing
