/*
 * Records the hero's run through a level and replays the kept best run beside it. Start loads the
 * kept run from the data folder, and MakeGhost builds the object that shows it. Each Update while
 * the level is being played passes the same level time to Sample, which appends to run_, and to
 * Play, which poses the ghost from best_. Completion takes a last sample, hides the ghost and lets
 * KeepIfBest decide whether run_ replaces best_, on disk first and then in memory.
 */
#include "game/level/BestRunGhost.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/Settings.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/GameSetup.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

SB_COMPONENT(BestRunGhost) {
    t.Field("ghostPrefab", &BestRunGhost::ghostPrefab);
}

namespace {
const int kStateHash = engine::Animator::StringToHash("state");

// The report is written after the world has gone: the level's ghost as it was when it went.
nlohmann::ordered_json& LastGhostReport() {
    static nlohmann::ordered_json last;
    return last;
}
} // namespace

bool BestRunGhost::Enabled() {
    const engine::Settings* s = DataManager::DeviceSettings();
    // With no device settings at hand the ghost counts as switched on.
    return !s || s->GetInt(kSettingKey, 1) != 0;
}

void BestRunGhost::SetEnabled(bool on) {
    if (engine::Settings* s = DataManager::DeviceSettings()) s->SetInt(kSettingKey, on ? 1 : 0);
    if (BestRunGhost* g = Instance) {
        // Switching on in mid-level may be the first time a ghost is wanted; MakeGhost returns
        // early if one exists, and the next Play shows it again. Switching off only hides the
        // object, so it can come back.
        if (on && !g->done_) g->MakeGhost();
        if (engine::Object* o = g->ghost_.Get(); o && !on) o->SetActive(false);
    }
}

engine::Object* BestRunGhost::GhostObject() const {
    engine::Object* o = ghost_.Get();
    // A hidden ghost counts as none, so Report gives null for it and LateUpdate leaves screen_
    // unchanged.
    return o && o->activeSelf() ? o : nullptr;
}

nlohmann::ordered_json BestRunGhost::Report() {
    const BestRunGhost* g = Instance;
    if (!g) return LastGhostReport();
    const engine::Object* o = g ? g->GhostObject() : nullptr;
    if (!o) return nullptr;
    const engine::Vec2 p = o->Position2();
    return {{"x", p.x}, {"y", p.y}, {"screen", {g->screen_.x, g->screen_.y}}};
}

void BestRunGhost::LateUpdate() {
    // Where the picture shows it: after the camera has moved for this frame.
    if (const engine::Object* o = GhostObject())
        if (const engine::Camera* cam = engine::Camera::Main()) screen_ = cam->DrawnWorldToScreen().Apply(o->Position2());
}

void BestRunGhost::Awake() {
    Instance.Set(*this);
    // Clears what the previous level left, so its ghost is not reported for this one.
    LastGhostReport() = nullptr;
    GameSetup::SetReportSection("ghost", [] { return BestRunGhost::Report(); });
}

void BestRunGhost::OnDestroy() {
    // Report reads through Instance, so it must run before the Clear below. The comparison stops a
    // component that is no longer the current one from overwriting the stored report.
    if (Instance == this) LastGhostReport() = Report();
    Instance.Clear(*this);
}

void BestRunGhost::Start() {
    const std::string level = world().ActiveSceneName();
    run_.level = level;
    // Room for the longest run kept, made once: sampling allocates nothing.
    run_.samples.reserve(GhostRun::kMaxSamples);
    GameMaster* gm = GameMaster::Instance;
    if (PlayerController* hero = gm ? gm->PlayerHero() : nullptr)
        heroAnimator_ = hero->object().GetComponentInChildren<engine::Animator>(true);
    const std::filesystem::path dataDir = engine::Application::DataDir();
    // Without a data folder the run is still sampled, but there is no ghost, and KeepIfBest will
    // store nothing.
    if (dataDir.empty()) return;
    const std::filesystem::path file = GhostRun::File(dataDir, level);
    const engine::FileRead read = engine::ReadWholeFile(file);
    // A status that is neither Failed nor Ok passes without a log line and leaves kept_ false.
    if (read.status == engine::ReadStatus::Failed) {
        engine::Log("ghost: cannot read " + read.error + "; no ghost in this run");
    } else if (read.status == engine::ReadStatus::Ok) {
        std::string why;
        if (std::optional<GhostRun> r = GhostRun::Decode(read.text, &why); !r)
            engine::Log("ghost: " + file.string() + " is no ghost (" + why + ")");
        else if (r->level != level)
            engine::Log("ghost: " + file.string() + " is the run of another level (" + r->level + ")");
        else
            best_ = std::move(*r), kept_ = true;
    }
    if (Enabled()) MakeGhost();
}

void BestRunGhost::MakeGhost() {
    GameMaster* gm = GameMaster::Instance;
    PlayerController* hero = gm ? gm->PlayerHero() : nullptr;
    // Needs a kept run, a hero and a template, and makes at most one ghost at a time, so repeated
    // calls do no harm.
    if (!kept_ || ghost_ || !hero || ghostPrefab.empty()) return;
    engine::Object* ghost = world().Instantiate(ghostPrefab);
    if (!ghost) return;
    ghost_ = ghost;
    // The hero's own look: its first picture and its animator controller.
    const engine::Vec2 scale = hero->object().LocalScale();
    // The sign of the x scale carries the facing. Starting from positive values leaves the
    // mirroring to Play.
    ghost->SetLocalScale({std::abs(scale.x), std::abs(scale.y)});
    auto* picture = ghost->GetComponentInChildren<engine::SpriteRenderer>(true);
    auto* heroPicture = hero->object().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (picture && heroPicture) picture->SetSprite(heroPicture->sprite);
    ghostAnimator_ = ghost->GetComponentInChildren<engine::Animator>(true);
    if (engine::Animator* a = ghostAnimator_.Get(); a && heroAnimator_)
        a->SetController(heroAnimator_->controller.Shared());
    // No sampled state is negative, so the first Play with an animator sends its state whatever it
    // is.
    lastState_ = -1;
    // Poses the ghost at the current level time at once instead of leaving it where the template
    // put it until the next Update.
    Play(gm->TimeInLevel());
}

void BestRunGhost::Update() {
    GameMaster* gm = GameMaster::Instance;
    if (!gm || done_) return;
    const float t = gm->TimeInLevel();
    if (gm->state() == GameMaster::State::Completed) {
        done_ = true;
        // The closing sample must come before KeepIfBest so that the stored run reaches up to the
        // finish.
        Sample(t);
        if (engine::Object* o = ghost_.Get()) o->SetActive(false);
        KeepIfBest();
        return;
    }
    if (gm->state() != GameMaster::State::Playing) return;
    Sample(t);
    Play(t);
}

void BestRunGhost::Sample(float t) {
    if (!recording_) return;
    GameMaster* gm = GameMaster::Instance;
    PlayerController* hero = gm ? gm->PlayerHero() : nullptr;
    if (!hero) return;
    GhostSample s;
    s.position = hero->object().Position2();
    s.facingRight = hero->FacingRight();
    if (engine::Animator* a = heroAnimator_.Get()) s.state = static_cast<uint8_t>(a->GetInteger(kStateHash));
    // Sample n stands for the level time n / kSampleRate, so a slow frame repeats the same pose
    // until the count has caught up. If the rate were 10, t = 0.35 with nextSample_ at 2 would
    // append samples 2 and 3.
    while (double(nextSample_) <= double(t) * GhostRun::kSampleRate) {
        // The room reserved in Start is the limit: a full buffer ends recording instead of
        // growing, and KeepIfBest then discards the run.
        if (run_.samples.size() == run_.samples.capacity()) {
            recording_ = false; // too long a run to keep
            return;
        }
        run_.samples.push_back(s);
        ++nextSample_;
    }
}

void BestRunGhost::Play(float t) {
    engine::Object* o = ghost_.Get();
    if (!o) return;
    GhostSample s;
    // The ghost is hidden when the setting is off or the kept run has no pose for this time.
    if (!Enabled() || !best_.At(t, s)) {
        if (o->activeSelf()) o->SetActive(false);
        return;
    }
    if (!o->activeSelf()) o->SetActive(true);
    o->SetPosition(s.position);
    const engine::Vec2 scale = o->LocalScale();
    // A negative x scale means facing left. The test is true exactly when scale and sample
    // disagree, for example x = -1 with facingRight true, and the sign is then flipped.
    if ((scale.x < 0) == s.facingRight) o->SetLocalScale({-scale.x, scale.y});
    // The animator is told only of changes, and lastState_ moves on only once an animator has
    // received the value.
    if (s.state != lastState_)
        if (engine::Animator* a = ghostAnimator_.Get()) {
            a->SetInteger(kStateHash, s.state);
            lastState_ = s.state;
        }
}

void BestRunGhost::KeepIfBest() {
    GameMaster* gm = GameMaster::Instance;
    if (!gm || !recording_ || run_.samples.empty()) return;
    run_.time = gm->TimeInLevel();
    // An equal time keeps the older run.
    if (kept_ && !(run_.time < best_.time)) return;
    const std::filesystem::path dataDir = engine::Application::DataDir();
    if (dataDir.empty()) return;
    const std::filesystem::path file = GhostRun::File(dataDir, run_.level);
    // best_ and kept_ change only after the write has succeeded, so a failed one leaves the
    // earlier run in use.
    if (engine::StoreResult r = engine::WriteFileAtomic(file, run_.Encode()); !r) {
        engine::Log("ghost: the best run could not be kept: " + r.error);
        return;
    }
    best_ = run_;
    kept_ = true;
}

} // namespace game
