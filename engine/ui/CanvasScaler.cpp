/*
 * Works out how many screen pixels one canvas unit takes, from a fixed factor or from the screen's
 * ratio to the reference resolution.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Project.hpp"
#include "engine/core/Registry.hpp"

namespace engine {

Vec2 CanvasScaler::Reference() const {
    // Both sides must be positive, so a half-set 1920 x 0 also falls back to the project.
    if (referenceResolution.x > 0 && referenceResolution.y > 0) return referenceResolution;
    Project::EnsureLoaded();
    return Project::ReferenceResolution();
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    Vec2 ref = Reference();
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending in log space: halfway between a 2x wider and a 2x taller screen is 1x, not 1.25x.
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    // A screen twice the reference width at equal height gives lw = 1, lh = 0; match 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

SB_COMPONENT(CanvasScaler) {
    t.Field("scaleMode", &CanvasScaler::scaleMode);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

} // namespace engine
