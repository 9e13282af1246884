/*
 * Runs a level's sign on the map: it drifts in a box around its starting point, shows the level's
 * number and stars, and answers taps. Awake makes the digit objects and collects their renderers,
 * Start picks a direction, and Update moves the sign, with Suspend holding it still after a
 * bounce. ShowResult chooses the pictures and then has Unlocked decide which of them are visible.
 * Tap reads the same two flags, unlocked and available, to choose between the play window and a
 * message.
 */
#include "game/map/LevelSign.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/map/MapUI.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/UIWindowLevelPlay.hpp"

namespace game {

SB_COMPONENT(LevelSign) {
    t.Field("speed", &LevelSign::speed);
    t.Field("boxSize", &LevelSign::boxSize);
    t.Field("suspendTime", &LevelSign::suspendTime);
    t.Field("level", &LevelSign::level);
    t.Field("latch", &LevelSign::latch);
    t.Field("board", &LevelSign::board);
    t.Field("bossSprite", &LevelSign::bossSprite);
    t.Field("stars", &LevelSign::stars);
    t.Field("starFull", &LevelSign::starFull);
    t.Field("starEmpty", &LevelSign::starEmpty);
    t.Field("digitsFolder", &LevelSign::digitsFolder);
}

void LevelSign::Awake() {
    // Must come before the search below, which finds the new digits by their one-character names.
    // Another child with such a name and a renderer would be shown and hidden along with them.
    MakeDigits();
    numbers.clear();
    std::vector<engine::SpriteRenderer*> all;
    object().GetComponentsInChildren(all, true);
    for (engine::SpriteRenderer* r : all)
        if (&r->object() != &object() && r->object().name().size() == 1) numbers.push_back(r);
}

void LevelSign::MakeDigits() {
    // The number is authored per sign, so its digit pictures are made here, centred on the board.
    const std::string text = std::to_string(std::max(level, 0));
    engine::SpriteRenderer* boardRenderer = board.Get();
    const float width = 0.32f;
    // Centres the row: one digit sits at 0, two at -0.16 and 0.16. The text has at least one
    // character, so the subtraction cannot wrap.
    const float x0 = -width * static_cast<float>(text.size() - 1) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        engine::Object* d = world().CreateObject(std::string(1, text[i]), &object());
        d->SetLocalPosition(engine::Vec3{x0 + width * static_cast<float>(i), 1.375f, -0.01f});
        auto* r = d->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(engine::AssetRef<engine::Sprite>(digitsFolder + text[i] + ".svg"));
        if (boardRenderer) {
            r->SetSortingLayerIndex(boardRenderer->SortingLayerIndex());
            r->sortingOrder = boardRenderer->sortingOrder + 2;
        }
    }
}

void LevelSign::Start() {
    center = object().Position();
    // Normalised so that the sign moves at the same speed whichever direction is drawn.
    const engine::Vec2 dir =
        engine::Vec2{engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f)}.Normalized();
    velocity = engine::Vec3{dir.x * speed, dir.y * speed, 0};
}

void LevelSign::Update() {
    engine::Vec3 p = object().Position();
    if (moving) {
        p.x += velocity.x * engine::Time::Delta();
        p.y += velocity.y * engine::Time::Delta();
    }
    bool bounced = false;
    auto axis = [&](float& v, float& vel, float c) {
        if (v <= c - boxSize || v >= c + boxSize) {
            v = std::clamp(v, c - boxSize, c + boxSize);
            // The velocity is pointed at the centre rather than negated. A sign clamped to the
            // edge passes this test again on each frame of its pause, and negating would flip it
            // every time.
            vel = v < c ? std::abs(vel) : -std::abs(vel);
            bounced = true;
        }
    };
    axis(p.x, velocity.x, center.x);
    axis(p.y, velocity.y, center.y);
    object().SetPosition(p);
    // While the sign waits on the edge, bounced is set each frame; testing moving as well keeps a
    // second Suspend from starting.
    if (bounced && moving) StartRoutine(Suspend());
}

engine::Routine LevelSign::Suspend() {
    moving = false;
    co_await engine::WaitSeconds(suspendTime);
    moving = true;
}

void LevelSign::Unlocked(bool value) {
    // Kept even when the level is not available, so that ShowResult can apply the same value
    // again.
    unlocked = value;
    const bool open = unlocked && available;
    if (auto* l = latch.Get()) l->SetEnabled(!open);
    for (engine::SpriteRenderer* n : numbers)
        n->SetEnabled(open);
    // With no stars earned the whole row is hidden, the empty ones included.
    for (auto& s : stars)
        if (auto* r = s.Get()) r->SetEnabled(open && starsShown_ > 0);
}

int LevelSign::StarsFor(const Level& played, const Level& total) {
    if (!played.completed) return 0;
    float current = 0, maximum = 100;
    UIWindowLevelPlay::Completion(played, total, current, maximum);
    const float share = maximum > 0 ? current / maximum : 0;
    // A completed level earns at least one star, half of the maximum two and all of it three: a
    // share of 0.49 gives 1 + 0, and 0.5 gives 1 + 1. The small addition keeps a share that
    // rounding left just short of a step from losing its star.
    return std::clamp(1 + static_cast<int>(share * 2 + 1e-4f), 1, 3);
}

void LevelSign::ShowResult(const Level& played, const Level& total, bool boss) {
    if (auto* b = board.Get(); b && boss && !bossSprite.empty())
        b->SetSprite(engine::AssetRef<engine::Sprite>(bossSprite));
    starsShown_ = StarsFor(played, total);
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* r = stars[i].Get())
            r->SetSprite(
                engine::AssetRef<engine::Sprite>(static_cast<int>(i) < starsShown_ ? starFull : starEmpty));
    // Passes the value already held, only to refresh what is visible now that starsShown_ has
    // changed.
    Unlocked(unlocked);
}

void LevelSign::Tap() {
    if (!inputEnabled) return;
    Sounds::PlayButtonSound();
    MapUI* ui = MapUI::Instance;
    if (unlocked && available) {
        if (ui) ui->OpenWindowLevelPlay(level);
        return;
    }
    if (!ui) return;
    const auto* loc = DataManager::Localizator();
    // An unlocked level that is not available reports "coming_soon", a locked one "level_locked";
    // without a localizator the text is empty.
    ui->OneShotPrint(loc ? loc->GetString(unlocked ? "coming_soon" : "level_locked") : std::string());
}

} // namespace game
