/*
 * Plays the clips of an animator controller on an object and its children. Parameters decide which
 * transition is taken, the current state names a clip, and the time in that state selects the
 * events to fire and the pose to write. While enabled, an animator is in the world's advance list,
 * and each Advance checks transitions, moves time, fires events, applies the pose and then runs
 * the state's callbacks and behaviours. Parameter values and clip bindings are indexed by the
 * bound controller, so EnsureBound must run before they are used. Callbacks may switch state or
 * destroy the animator; generation_ and the life token detect this.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/AdvanceList.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

// The two methods are registered under short names but lead to the named variants. Animation
// events look methods up by these names on the object's components, so a clip can also drive its
// own animator.
SB_COMPONENT(Animator) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Method("Play", &Animator::PlayNamed);
    t.Method("SetTrigger", &Animator::SetTriggerNamed);
}

using PT = AnimatorController::ParamType;
using Mode = AnimatorController::Mode;

namespace {
// Lets CurrentStateName return a reference even when there is no state.
const std::string kNone;
} // namespace

Animator::Animator() {
    AnimatorController::RegisterLoader();
}

Animator::~Animator() {
    // list_ is still set only if OnDisable has not cleared it; the list would otherwise keep a
    // pointer to a destroyed animator.
    if (list_) list_->Remove(this);
}

void Animator::Awake() {
    EnsureBound();
}

// Every clip's tracks are found once the whole tree stands, so a state first played in the middle of
// play allocates nothing.
void Animator::Start() {
    if (!EnsureBound()) return;
    for (size_t i = 0; i < bindings_.size(); ++i)
        Bind(static_cast<int>(i));
}

void Animator::OnEnable() {
    list_ = &world().Service<AdvanceList<Animator>>();
    list_->Add(this);
}

void Animator::OnDisable() {
    if (list_) list_->Remove(this);
    list_ = nullptr;
}

// Repeats are found by comparing the whole line, so the same problem with another name or clip is
// still logged.
void Animator::LogOnce(const std::string& line) const {
    if (std::find(logged_.begin(), logged_.end(), line) != logged_.end()) return;
    logged_.push_back(line);
    Log(line);
}

// A controller set here takes precedence over the controller field, and null goes back to the
// field. Dropping bound_ forces a full restart even if the same controller is passed again:
// parameters return to their defaults and the default state is entered.
void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    runtime_ = std::move(c);
    bound_.reset();
    EnsureBound();
}

const AnimatorController* Animator::Controller() const {
    return Ctrl();
}

const AnimatorController* Animator::Ctrl() const {
    return runtime_ ? runtime_.get() : controller.Get();
}

// Brings the animator in line with the controller now in use and says whether there is a state to
// play. When the controller is unchanged this is just a pointer comparison, so callers can run it
// every time. Holding bound_ as a shared pointer keeps the old controller alive, so a new one
// cannot appear at the same address and pass for it.
bool Animator::EnsureBound() {
    const AnimatorController* c = Ctrl();
    if (!c) return false;
    if (bound_.get() == c) return !c->States().empty();
    bound_ = runtime_ ? runtime_ : controller.Shared();
    values_.assign(c->Parameters().size(), {});
    for (size_t i = 0; i < values_.size(); ++i) {
        float d = c->Parameters()[i].defaultValue;
        // Both forms of the default are stored: 2.5 gives i = 2 and f = 2.5. Float parameters are
        // read from f, while int, bool and trigger ones use i.
        values_[i] = {static_cast<int>(d), d};
    }
    // resize alone would keep old entries, still marked as bound to the previous controller's
    // tracks.
    bindings_.clear();
    bindings_.resize(c->Clips().size());
    // With no current state, Enter sends no exit call and does not look up an old index in the new
    // controller.
    state_ = -1;
    time_ = 0;
    if (c->States().empty()) return false; // a broken file: its loader said why
    Enter(c->DefaultState(), 0);
    return true;
}

// ---------------------------------------------------------------- parameters

int Animator::Param(std::string_view name, int hash, PT type) const {
    // Returns the parameter's index, or -1 if it can't be used. An empty name means look up by
    // hash. A missing controller or one without states is passed over silently; an unknown name or
    // a wrong type is logged once.
    const AnimatorController* c = Ctrl();
    if (!c || c->States().empty()) return -1;
    // Const getters come through here too, and the index is only good once values_ has been sized
    // for this controller.
    const_cast<Animator*>(this)->EnsureBound();
    int i = name.empty() ? c->FindParameter(hash) : c->FindParameter(name);
    if (i < 0 || c->Parameters()[size_t(i)].type != type) {
        LogOnce("animator on \"" + object().name() + "\": no parameter \"" +
                (name.empty() ? std::to_string(hash) : std::string(name)) + "\" of that type in " +
                c->File());
        return -1;
    }
    return i;
}

void Animator::SetInteger(std::string_view name, int v) {
    if (int i = Param(name, 0, PT::Int); i >= 0) values_[size_t(i)].i = v;
}
void Animator::SetInteger(int hash, int v) {
    if (int i = Param({}, hash, PT::Int); i >= 0) values_[size_t(i)].i = v;
}
void Animator::SetFloat(std::string_view name, float v) {
    if (int i = Param(name, 0, PT::Float); i >= 0) values_[size_t(i)].f = v;
}
void Animator::SetFloat(int hash, float v) {
    if (int i = Param({}, hash, PT::Float); i >= 0) values_[size_t(i)].f = v;
}
void Animator::SetBool(std::string_view name, bool v) {
    if (int i = Param(name, 0, PT::Bool); i >= 0) values_[size_t(i)].i = v;
}
void Animator::SetBool(int hash, bool v) {
    if (int i = Param({}, hash, PT::Bool); i >= 0) values_[size_t(i)].i = v;
}
// A trigger stays set until a transition that tests it is taken or ResetTrigger clears it. Setting
// it twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, 0, PT::Trigger); i >= 0) values_[size_t(i)].i = 1;
}
void Animator::SetTrigger(int hash) {
    if (int i = Param({}, hash, PT::Trigger); i >= 0) values_[size_t(i)].i = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, 0, PT::Trigger); i >= 0) values_[size_t(i)].i = 0;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, 0, PT::Int);
    return i < 0 ? 0 : values_[size_t(i)].i;
}
int Animator::GetInteger(int hash) const {
    int i = Param({}, hash, PT::Int);
    return i < 0 ? 0 : values_[size_t(i)].i;
}
// A failed lookup gives 0, which the caller cannot tell from a parameter that really is 0.
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, 0, PT::Float);
    return i < 0 ? 0 : values_[size_t(i)].f;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, 0, PT::Bool);
    return i >= 0 && values_[size_t(i)].i != 0;
}

// ---------------------------------------------------------------- states

void Animator::Play(std::string_view stateName, float normalizedTime) {
    // If this call is the one that binds the controller, the default state is entered first and
    // then left for the requested one, so its behaviours see both calls. Playing the current state
    // restarts it.
    if (!EnsureBound()) return;
    int s = Ctrl()->FindState(stateName);
    if (s < 0) {
        LogOnce("animator on \"" + object().name() + "\": no state \"" + std::string(stateName) + "\" in " +
                Ctrl()->File());
        return;
    }
    Enter(s, normalizedTime);
}

void Animator::Play(int stateHash, float normalizedTime) {
    if (!EnsureBound()) return;
    int s = Ctrl()->FindState(stateHash);
    if (s < 0) {
        LogOnce("animator on \"" + object().name() + "\": no state with hash " + std::to_string(stateHash));
        return;
    }
    Enter(s, normalizedTime);
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorController* c = Ctrl();
    // state_ is an index into the bound controller; after a swap that is not yet bound it would
    // name a state of the wrong one.
    if (!c || bound_.get() != c || state_ < 0) return kNone;
    return c->States()[size_t(state_)].name;
}

float Animator::Length() const {
    const AnimatorController* c = Ctrl();
    if (!c || state_ < 0) return 0;
    int clip = c->States()[size_t(state_)].clip;
    return clip < 0 ? 0 : c->Clips()[size_t(clip)].length;
}

// Counts loops instead of wrapping: 1.25 s into a looping 0.5 s clip gives 2.5. A state without a
// clip, or with one of no length, reads 1 as soon as any time has passed, so exit times up to 1
// can still be met.
float Animator::NormalizedTime() const {
    float len = Length();
    if (len <= 0) return time_ > 0 ? 1.0f : 0.0f;
    return static_cast<float>(time_ / len);
}

// Every change of state comes through here. Exit calls run while state_ is still the old state,
// enter calls once the new one is in place. Each Enter raises generation_, so a nested Enter made
// by a behaviour is noticed and the outer one gives up, leaving the inner state standing.
void Animator::Enter(int state, float normalizedTime) {
    const AnimatorController* c = Ctrl();
    int oldHash = state_ >= 0 ? c->States()[size_t(state_)].hash : 0;
    bool had = state_ >= 0;
    ++generation_;
    uint64_t gen = generation_;
    if (had)
        for (auto& b : behaviours_)
            if (b.stateHash == oldHash) {
                b.behaviour->OnStateExit(*this);
                if (gen != generation_) return; // the behaviour switched state itself
            }
    state_ = state;
    // Length() reads state_, so the state must be set first. Playing a 0.5 s clip from 0.5 starts
    // at 0.25 s, and a negative start is taken as 0.
    time_ = std::max(0.0f, normalizedTime) * Length();
    // Makes the first step include events that lie exactly at the starting time, such as one at 0.
    fresh_ = true;
    int hash = c->States()[size_t(state_)].hash;
    for (auto& b : behaviours_)
        if (b.stateHash == hash) {
            b.behaviour->OnStateEnter(*this);
            if (gen != generation_) return;
        }
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
    const Value& v = values_[size_t(c.parameter)];
    switch (c.mode) {
    case Mode::Equals:
        return v.i == static_cast<int>(c.value);
    case Mode::NotEquals:
        return v.i != static_cast<int>(c.value);
    case Mode::Greater:
        // Int parameters are compared as numbers against the unrounded threshold, so an int of 3
        // is greater than 2.5.
        return Ctrl()->Parameters()[size_t(c.parameter)].type == PT::Int ? v.i > c.value : v.f > c.value;
    case Mode::Less:
        return Ctrl()->Parameters()[size_t(c.parameter)].type == PT::Int ? v.i < c.value : v.f < c.value;
    case Mode::True:
    case Mode::Trigger:
        return v.i != 0;
    case Mode::False:
        return v.i == 0;
    }
    return false;
}

// Takes at most one transition per call, the first that qualifies. An empty condition list always
// holds, so a transition can depend on its exit time alone.
bool Animator::CheckTransitions() {
    const AnimatorController* c = Ctrl();
    float norm = NormalizedTime();
    // Transitions from any state come first, then the current state's, each in file order.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : c->Transitions()) {
            if (pass == 0 ? t.from != -1 : t.from != state_) continue;
            // Otherwise an any-state transition whose conditions stay true would restart its own
            // target in every frame.
            if (pass == 0 && t.to == state_ && !t.canTransitionToSelf) continue;
            // With an exit time of 0.9, a 0.5 s clip lets the transition through from 0.45 s on.
            if (t.hasExitTime && norm < t.exitTime) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& k) { return Holds(k); }))
                continue;
            // Triggers are used up only by the transition that is taken. They are cleared before
            // Enter, so one set again by a behaviour during the switch is kept.
            for (auto& k : t.conditions)
                if (k.mode == Mode::Trigger) values_[size_t(k.parameter)].i = 0;
            Enter(t.to, 0);
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- time, events, pose

void Animator::Advance(float dt) {
    if (!IsActiveAndEnabled() || !EnsureBound()) return;
    auto token = LifeToken();
    // Transitions come before time moves, so a newly entered state already gets this frame's step.
    CheckTransitions();
    if (token.expired() || !IsActiveAndEnabled()) return;
    const AnimatorController* c = Ctrl();
    const auto& state = c->States()[size_t(state_)];
    double step = double(dt) * speed * state.speed;
    // With a step of zero or less, time stands still and no events fire, but the pose, callbacks
    // and behaviours still run.
    if (step > 0) {
        double from = time_;
        time_ += step;
        uint64_t gen = generation_;
        FireEvents(from, time_, fresh_);
        fresh_ = false;
        // The token is tested first, because the other checks read members of an animator that a
        // handler may have destroyed. After a state change the local state is out of date, and the
        // new one gets its pose in the next Advance.
        if (token.expired() || !IsActiveAndEnabled() || gen != generation_) return;
    }
    ApplyPose();
    int hash = c->States()[size_t(state_)].hash;
    uint64_t gen = generation_;
    for (size_t i = 0; i < callbacks_.size(); ++i)
        if (callbacks_[i].stateHash == hash && callbacks_[i].fn) {
            callbacks_[i].fn();
            if (token.expired() || gen != generation_) return;
        }
    // Going by index keeps the loop valid if a behaviour adds another one while it runs.
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i].stateHash == hash) {
            behaviours_[i].behaviour->OnStateUpdate(*this);
            if (token.expired() || gen != generation_) return;
        }
}

// Fires the events in the span from `from` to `to`, open at the start and closed at the end, so an
// event on the border of two steps fires once. inclusiveStart closes the start for a state's first
// step.
void Animator::FireEvents(double from, double to, bool inclusiveStart) {
    const AnimatorController* c = Ctrl();
    const auto& state = c->States()[size_t(state_)];
    if (state.clip < 0) return;
    const AnimationClip& clip = c->Clips()[size_t(state.clip)];
    if (clip.events.empty()) return;
    double len = clip.length;
    uint64_t gen = generation_;
    auto token = LifeToken();
    auto window = [&](double lo, double hi, bool inclusive) {
        for (const auto& e : clip.events) {
            // Events are sorted by time, so nothing after this one can lie within the clip either.
            if (e.time > len) break;
            if ((inclusive ? e.time >= lo : e.time > lo) && e.time <= hi) {
                if (!CallEvent(e) || token.expired() || gen != generation_ || !IsActiveAndEnabled())
                    return false;
            }
        }
        return true;
    };
    if (!state.loop || len <= 0) {
        window(from, to, inclusiveStart);
        return;
    }
    // Each loop the step spans is one window of clip time; a huge step is cut to its last loops.
    constexpr double MaxLoops = 64;
    double first = std::floor(from / len), last = std::floor(to / len);
    if (last - first > MaxLoops) first = last - MaxLoops;
    for (double k = first; k <= last; ++k) {
        // For a 0.5 s clip stepped from 0.4 to 1.1, k runs from 0 to 2 and the windows are 0.4 to
        // 0.5, -0.1 to 0.5 and -0.6 to 0.1. The negative starts let an event at 0 fire on every
        // new loop.
        double lo = from - k * len, hi = std::min(to - k * len, len);
        if (!window(lo, hi, inclusiveStart && k == std::floor(from / len))) return;
    }
}

// Calls the method on each component of the object that has it. The size is read anew each time
// because a called method may change the component list. False means the animator itself is gone;
// an event nobody answers still returns true.
bool Animator::CallEvent(const AnimationClip::Event& e) {
    bool found = false;
    Object& o = object();
    auto token = LifeToken();
    for (size_t i = 0; i < o.Components().size(); ++i) {
        Component& comp = *o.Components()[i];
        if (comp.IsDestroying()) continue;
        if (const MethodInfo* m = comp.type().FindMethod(e.method)) {
            found = true;
            m->call(comp, e.arg);
            if (token.expired()) return false;
        }
    }
    if (!found && std::find(unanswered_.begin(), unanswered_.end(), &e) == unanswered_.end()) {
        unanswered_.push_back(&e); // said once, without building the line again every time it fires
        Log("animation event \"" + e.method + "\" in " + Ctrl()->File() + ": no component of \"" + o.name() +
            "\" has that method");
    }
    return true;
}

// Finds the targets of a clip's tracks once. The flag is set before the search, so a missing child
// is not looked for again in every frame, and one added later stays unbound until the controller
// is bound anew.
Animator::ClipBinding& Animator::Bind(int clipIndex) {
    ClipBinding& b = bindings_[size_t(clipIndex)];
    if (b.bound) return b;
    b.bound = true;
    const AnimationClip& clip = Ctrl()->Clips()[size_t(clipIndex)];
    auto find = [&](const std::string& path) -> Object* {
        Object* t = path.empty() ? &object() : object().Find(path);
        if (!t)
            LogOnce("clip \"" + clip.name + "\" of " + Ctrl()->File() + ": \"" + object().name() +
                    "\" has no child \"" + path + "\"");
        return t;
    };
    for (auto& track : clip.sprites) {
        SpriteBinding sb;
        if (Object* t = find(track.path)) {
            sb.renderer = Handle<SpriteRenderer>(t->GetComponent<SpriteRenderer>());
            if (!sb.renderer)
                LogOnce("clip \"" + clip.name + "\" of " + Ctrl()->File() + ": \"" + t->name() +
                        "\" has no sprite renderer");
        }
        // Added even without a renderer, because ApplyPose pairs bindings with tracks by index.
        b.sprites.push_back(sb);
    }
    for (auto& track : clip.transforms) {
        TransformBinding tb;
        if (Object* t = find(track.path)) tb.target = Handle<Object>(t);
        b.transforms.push_back(tb);
    }
    return b;
}

void Animator::ApplyPose() {
    const AnimatorController* c = Ctrl();
    const auto& state = c->States()[size_t(state_)];
    if (state.clip < 0) return;
    const AnimationClip& clip = c->Clips()[size_t(state.clip)];
    ClipBinding& b = Bind(state.clip);
    double len = clip.length;
    // At 1.25 s a looping 0.5 s clip is sampled at 0.25, while one that does not loop holds at
    // 0.5.
    float t = static_cast<float>(len <= 0 ? 0 : state.loop ? std::fmod(time_, len) : std::min(time_, len));
    for (size_t i = 0; i < clip.sprites.size(); ++i) {
        SpriteBinding& sb = b.sprites[i];
        SpriteRenderer* r = sb.renderer.Get();
        if (!r) continue;
        const auto& keys = clip.sprites[i].keys;
        int k = static_cast<int>(AnimationClip::KeyAt(keys, t));
        auto& key = keys[size_t(k)];
        if (key.loaded.empty() && !key.sprite.empty()) {
            Sprite::RegisterLoader();
            key.loaded = AssetRef<Sprite>(key.sprite);
        }
        // The renderer's sprite is compared as well as the key, so a sprite replaced by other code
        // is put back.
        if (k == sb.shown && r->GetSprite() == key.loaded.Get()) continue;
        r->SetSprite(key.loaded);
        sb.shown = k;
    }
    for (size_t i = 0; i < clip.transforms.size(); ++i) {
        TransformBinding& tb = b.transforms[i];
        Object* o = tb.target.Get();
        if (!o) continue;
        const auto& track = clip.transforms[i];
        // Only changed values are written, so the object's transform version moves only when it should.
        if (!track.position.empty()) {
            Vec2 p = AnimationClip::Sample(track.position, t);
            // Compared with the last value written, not with the object's present position, so a
            // move made elsewhere lasts until the sampled value changes.
            if (!tb.written || p != tb.position) o->SetLocalPosition(p), tb.position = p;
        }
        if (!track.rotation.empty()) {
            float r = AnimationClip::Sample(track.rotation, t);
            if (!tb.written || r != tb.rotation) o->SetLocalRotation(r), tb.rotation = r;
        }
        if (!track.scale.empty()) {
            Vec2 s = AnimationClip::Sample(track.scale, t);
            if (!tb.written || s != tb.scale) o->SetLocalScale(s), tb.scale = s;
        }
        if (!track.active.empty()) {
            int a = track.active[AnimationClip::KeyAt(track.active, t)].value ? 1 : 0;
            if (a != tb.active) o->SetActive(a != 0), tb.active = a;
        }
        tb.written = true;
    }
}

// ---------------------------------------------------------------- callbacks

void Animator::SetStateUpdate(std::string_view stateName, std::function<void()> fn) {
    // One callback per state: a second call replaces the first, and an empty function leaves an
    // entry that Advance skips. The name is not checked against the controller, so this also works
    // before one is set.
    int hash = StringToHash(stateName);
    for (auto& cb : callbacks_)
        if (cb.stateHash == hash) {
            cb.fn = std::move(fn);
            return;
        }
    if (fn) callbacks_.push_back({hash, std::move(fn)});
}

void Animator::AddBehaviour(std::string_view stateName, std::unique_ptr<StateBehaviour> behaviour) {
    // A state can have several behaviours, called in the order they were added. One added for the
    // state already playing gets no enter call until that state is entered again.
    if (behaviour) behaviours_.push_back({StringToHash(stateName), std::move(behaviour)});
}

} // namespace engine
