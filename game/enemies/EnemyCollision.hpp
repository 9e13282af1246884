#pragma once
// The base of the enemies that do not walk on the raycast mover: they stand in place or move along
// a fixed track by moving their own object (the spider, the biting plant, the archer, the acid
// plant). It gives them what every enemy shares (EnemyContact: touch, stomp, weapons; EnemyDeath:
// the kill counted once), the hop of a brick bumped under them, and their end: at death every
// routine of the enemy stops (a dead archer never shoots, a dead plant never bites) and the body is
// removed as soon as its activator switches it off. Like the walker it runs only while enabled; its
// timed waits run on while it is switched off.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"
#include "game/level/Bricks.hpp"

namespace engine {
class Animator;
}

namespace game {

class EnemyContact;
class EnemyDeath;
class EnemyTrigger;
class Health;

class EnemyCollision : public engine::Component, public IHitFromBelow {
public:
    enum class State { Idle = 0, MovingDown = 1, MovingUp = 2, Dead = 3 };

    // --- authored
    engine::Handle<engine::Animator> animator; ///< default: the first animator on or below this object
    std::string animStateName = "state";
    int expaPoints = 5;
    float damage = 1;          ///< taken from the hero per contact (and by an archer's arrows)
    bool canBeCrushed = true;

    State CurrentState() const { return state; }
    bool IsAlive() const override;
    Health* health() const { return m_health; }
    EnemyContact* Contact() const { return contact; }
    engine::Collider2D* Trigger() const;
    bool PlayerIsStayingHere() const;

    /// A tile bumped from below under this enemy: it takes the damage (the hop is the walker's).
    void GetHitFromBrickBelow(float damage, float forceUp) override;

    void Awake() override;
    /// Switched off once dead (the camera left it, or the enemy itself): the body goes.
    void OnDisable() override;

protected:
    virtual void OnDamageReceived();
    virtual void OnDeath();
    void SetAnimState(int value);
    /// Counts this enemy in the level and gives it its own depth (registered enemies in start order).
    void Register(bool withDepth = true);
    /// Moves the object by a world displacement.
    void MoveBy(engine::Vec2 delta);

    State state = State::Idle;
    Health* m_health = nullptr;
    EnemyContact* contact = nullptr;
    EnemyDeath* death = nullptr;

private:
    int animStateId = 0;
};

} // namespace game
