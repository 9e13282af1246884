#pragma once
// An enemy's kill, reported once: the level lowers its count of enemies, counts the kill and
// credits the experience, and the death sound plays. Every enemy and boss reports through it, so a
// body struck again after its death (by a brick, a stomp, a weapon, the death line) adds nothing.
#include "engine/core/Component.hpp"

namespace game {

class EnemyDeath : public engine::Component {
public:
    /// Reports the kill with `expaPoints` of experience; false (and nothing done) when already reported.
    bool Report(int expaPoints);
    bool Reported() const { return reported_; }

private:
    bool reported_ = false;
};

} // namespace game
