#include "game/ui/UIScrollItems.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

SB_COMPONENT(UIScrollItems) {
    t.Field("boundTop", &UIScrollItems::boundTop);
    t.Field("boundBottom", &UIScrollItems::boundBottom);
}

SB_COMPONENT(UIScrollItems2) {
    t.Field("boundTop", &UIScrollItems2::boundTop);
    t.Field("boundBottom", &UIScrollItems2::boundBottom);
}

namespace {
float OwnY(const engine::Object& o) {
    const auto* r = o.GetComponent<engine::RectTransform>();
    return r ? r->anchoredPosition.y : 0.0f;
}
} // namespace

// The children are read as they are each frame rather than collected once: a child added or
// destroyed later is then never missed nor read after it has gone.
void UIScrollItems::Update() {
    const float own = OwnY(object());
    for (engine::Object* child : object().Children()) {
        const auto* r = child->GetComponent<engine::RectTransform>();
        if (!r || child->IsDestroying()) continue;
        const bool show = InBand(own, r->anchoredPosition.y);
        if (child->activeSelf() != show) child->SetActive(show);
    }
}

void UIScrollItems2::Update() {
    const float own = OwnY(object());
    for (engine::Object* child : object().Children()) {
        const auto* r = child->GetComponent<engine::RectTransform>();
        auto* image = child->GetComponent<engine::Image>();
        if (!r || !image || child->IsDestroying()) continue;
        const bool show = InBand(own, r->anchoredPosition.y);
        if (image->enabled() == show) continue;
        image->SetEnabled(show);
        for (engine::Object* inner : child->Children()) inner->SetActive(show);
    }
}

} // namespace game
