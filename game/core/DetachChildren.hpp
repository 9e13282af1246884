#pragma once
// When started, moves every child of its object to the top level of the scene (keeping their world
// positions) and deactivates its object: authors group things under it in a template, and at run
// time they move on their own.
#include "engine/core/Component.hpp"

namespace game {

class DetachChildren : public engine::Component {
public:
    void Start() override;
};

} // namespace game
