#pragma once
// Settings for a whole subtree: alpha multiplies down the tree (nested groups multiply), interactable
// off makes every control below ignore pointers (they still block them), blocksRaycasts off lets
// pointers pass through every graphic below.
#include "engine/core/Component.hpp"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine
