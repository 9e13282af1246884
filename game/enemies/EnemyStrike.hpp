#pragma once
// What a thrown weapon offers the enemies it enters: a component that also derives from this is
// asked whether it may hit, and how hard.
namespace game {

class EnemyStrike {
public:
    virtual ~EnemyStrike() = default;
    /// True when the weapon was in flight and now counts as having hit (it rebounds and stops).
    virtual bool OnEnemyHit() = 0;
    /// Hit points taken from the enemy it hits.
    virtual float StrikeDamage() const = 0;
};

} // namespace game
