/*
 * Animates a visible point count towards the actual one and draws the bar, text and glow from it.
 * Change sets the target and the speed, Update moves the fill, and LevelUp runs when the visible
 * count meets the requirement, then calls Change again with what is left in the new level. Start
 * has to run first, since it records the authored width and colours that the drawing steps scale
 * and tint from.
 */
#include "game/ui/ExpaBar.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/ExpaSystem.hpp"
#include "game/core/PlayerData.hpp"
#include "game/ui/LevelControl.hpp"

namespace game {

SB_COMPONENT(ExpaBar) {
    t.Field("textExpa", &ExpaBar::textExpa);
    t.Field("textLevel", &ExpaBar::textLevel);
    t.Field("valueImage", &ExpaBar::valueImage);
    t.Field("valueLight", &ExpaBar::valueLight);
    t.Field("iconLight", &ExpaBar::iconLight);
    t.Field("multiplier", &ExpaBar::multiplier);
    t.Field("lighSpeed", &ExpaBar::lighSpeed);
    t.Field("torqueIconLight", &ExpaBar::torqueIconLight);
}

namespace {
float PointsWithinLevel() {
    const PlayerData* p = DataManager::PlayerData();
    const ExpaSystem* e = DataManager::ExpaSystem();
    // The profile stores total points, so those of the finished levels are taken off; without a
    // profile or experience system the result is 0.
    return p && e ? static_cast<float>(p->expaPoints - e->GainedPointsUntil()) : 0.f;
}
} // namespace

void ExpaBar::Start() {
    if (auto* r = valueImage.Get()) {
        maxWidth = r->sizeDelta.x;
        sizeDelta = r->sizeDelta;
    }
    if (const ExpaSystem* e = DataManager::ExpaSystem()) expaPointsToLevelUp = static_cast<float>(e->PointsToLevelUp());
    // Both counts start equal, so the bar opens at its current fill without animating.
    actualExpaPoints = visibleExpaPoints = PointsWithinLevel();
    if (auto* i = valueLight.Get()) colorValueLight = i->color;
    if (auto* i = iconLight.Get()) colorIconLight = i->color;
    started = true;
    PrintLevel();
    PrintText();
    SetWidth();
    // Points already past the requirement (earned before the bar existed) level up at once.
    if (expaPointsToLevelUp > 0 && visibleExpaPoints >= expaPointsToLevelUp) LevelUp();
}

// Sets a constant speed from the distance: from 20 to 80 with multiplier 2 it is 120 points a
// second, so the fill takes half a second.
void ExpaBar::Change(float p) {
    actualExpaPoints = p;
    lighSpeed = std::fabs(lighSpeed);
    // Update acts only while the visible count is below the actual one. This small step back makes
    // it run once, so the glow still rises and gets its signal to fade.
    if (visibleExpaPoints == p) visibleExpaPoints -= 0.01f;
    speed = (p - visibleExpaPoints) * multiplier;
    illumination = true;
}

void ExpaBar::Update() {
    const float dt = engine::Time::Delta();
    if (visibleExpaPoints < actualExpaPoints) {
        visibleExpaPoints += speed * dt;
        if (visibleExpaPoints >= actualExpaPoints) {
            visibleExpaPoints = actualExpaPoints;
            illumination = true;
            // The fill has arrived, so the glow turns round and fades out.
            lighSpeed = -std::fabs(lighSpeed);
        }
        // Comes after the clamp to the actual count, so the level-up starts from a value that was
        // really earned.
        if (visibleExpaPoints >= expaPointsToLevelUp) LevelUp();
        PrintText();
        SetWidth();
    }
    if (illumination) Glow(dt);
    if (auto* icon = iconLight.Get(); icon && icon->color.a > 0) {
        engine::Object& o = icon->object();
        o.SetLocalRotation(o.LocalRotation() + torqueIconLight * dt);
    }
}

void ExpaBar::RaiseProfileLevel() {
    if (PlayerData* p = DataManager::PlayerData()) {
        ++p->level;
        if (ExpaSystem* e = DataManager::ExpaSystem()) e->SetPointsByLevel(p->level - 1);
    }
}

void ExpaBar::LevelUp() {
    if (heroLevelUp) heroLevelUp();
    else if (!LevelControl::HeroLevelUp()) RaiseProfileLevel();
    ExpaSystem* e = DataManager::ExpaSystem();
    const PlayerData* p = DataManager::PlayerData();
    if (!e || !p) return;
    // The level is already raised, so level - 2 is the index of the one just finished: going from
    // 1 to 2 reads index 0.
    const float finished = static_cast<float>(e->GetPointsOnLevel(p->level - 2));
    // The system must stand on the new level before its requirement is read.
    e->SetPointsByLevel(p->level - 1);
    expaPointsToLevelUp = static_cast<float>(e->PointsToLevelUp());
    // Keeps the overshoot: 130 visible points on a 100-point level leave 30. If the remainder
    // fills the next level too, a later Update levels up again.
    visibleExpaPoints -= finished;
    PrintLevel();
    Change(PointsWithinLevel());
}

void ExpaBar::Glow(float dt) {
    // At a speed of 5 the glow takes 0.2 s to go from dark to full.
    t = engine::Mathf::Clamp01(t + lighSpeed * dt);
    if (auto* i = valueLight.Get()) i->color = {colorValueLight.r, colorValueLight.g, colorValueLight.b, t};
    if (auto* i = iconLight.Get()) i->color = {colorIconLight.r, colorIconLight.g, colorIconLight.b, t};
    // The clamp yields exactly 0 or 1 at the ends, so the equality tests hold. The direction is
    // checked too, or a glow just starting at 0 would be switched off.
    if ((t == 1 && lighSpeed > 0) || (t == 0 && lighSpeed < 0)) illumination = false;
}

void ExpaBar::SetWidth() {
    // 50 of 200 points on a width of 300 gives 75. The cap at 1 keeps the fill inside the bar when
    // the points exceed the requirement.
    sizeDelta.x = maxWidth * std::min(expaPointsToLevelUp > 0 ? visibleExpaPoints / expaPointsToLevelUp : 0.f, 1.f);
    if (auto* r = valueImage.Get()) r->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, sizeDelta.x);
    if (auto* i = valueLight.Get())
        if (auto* r = i->GetRect()) r->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, sizeDelta.x);
}

void ExpaBar::PrintLevel() {
    if (auto* text = textLevel.Get())
        if (const PlayerData* p = DataManager::PlayerData()) text->SetText(std::to_string(p->level));
}

void ExpaBar::PrintText() {
    auto* text = textExpa.Get();
    if (!text) return;
    char buf[48];
    // The cast drops the fraction, so 49.9 shows as 49 and a point appears only once it is fully
    // reached.
    std::snprintf(buf, sizeof buf, "%d/%g", static_cast<int>(visibleExpaPoints), static_cast<double>(expaPointsToLevelUp));
    text->SetText(buf);
}

} // namespace game
