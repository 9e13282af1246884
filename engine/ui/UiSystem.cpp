/*
 * Lays out each canvas into a flat list of nodes, parents before children, and uses the lists for
 * drawing, hit testing and picking the first button to focus. Route runs before the update: it
 * lays out, passes pointers to controls, then handles focus, control presses, clicks by name and
 * scrolling. A second layout in the late update takes in what moved since, and Draw shows the
 * result. Controls may unregister while a list is being walked, so Remove only nulls their entries
 * and Compact erases them when no routing is under way.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

namespace engine {

namespace {
bool Within(const Object& o, const Object& root) {
    return &o == &root || o.IsChildOf(&root);
}

// Boxes that do not overlap give a size of 0 rather than a negative one, so nested masks can end
// up showing nothing.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Usable(const Component* c) {
    return c && c->enabled() && !c->IsDestroying();
}

// Pools and lists are sized once so steady frames do not allocate.
constexpr size_t PointerSlots = Input::MaxPointers + 4;
} // namespace

UiSystem& UiSystem::Of(World& world) {
    return world.Service<UiSystem>();
}

UiSystem* UiSystem::Find(World& world) {
    return world.FindService<UiSystem>();
}

UiSystem::UiSystem(World& world) : world_(world) {
    canvases_.reserve(16);
    buttons_.reserve(64);
    scrolls_.reserve(16);
    // Sized rather than reserved: StateFor hands out these slots and adds none, so a PointerState
    // reference stays valid while handlers run.
    pointers_.resize(PointerSlots);
    clipEnds_.reserve(16);
    hits_.reserve(16);
    world.AddSystem(Phase::PreUpdate, [this] { Route(); });
    world.AddSystem(Phase::LateUpdate, [this] { Layout(); });
    // The render system is made first if need be, so it outlives this UI (services go newest first).
    overlay_ = RenderSystem::Of(world).AddOverlay(0, [this](DrawContext& ctx) { Draw(ctx); });
}

UiSystem::~UiSystem() {
    if (RenderSystem* rs = RenderSystem::Find(world_)) rs->RemoveOverlay(overlay_);
}

// The size layout and hit testing work in. Without a display, or while it reports an empty size,
// the window's size stands in.
Vec2 UiSystem::ScreenSize() const {
    if (Display* d = Display::Get()) {
        Vec2 s = d->PixelSize();
        if (s.x > 0 && s.y > 0) return s;
    }
    return Input::Of(world_).WindowSize();
}

// ---------------------------------------------------------------- registration

void UiSystem::Add(Canvas* c) {
    for (auto& e : canvases_)
        if (e.canvas == c) return;
    // The sequence number orders canvases of equal sortOrder. A canvas removed and added again
    // gets a new one and so comes on top of its equals.
    canvases_.push_back({c, {}, nextCanvasSeq_++});
    canvases_.back().nodes.reserve(64);
}

void UiSystem::Remove(Canvas* c) {
    for (auto& e : canvases_)
        if (e.canvas == c) e.canvas = nullptr; // compacted outside iteration
}

void UiSystem::Add(Button* b) {
    if (std::find(buttons_.begin(), buttons_.end(), b) == buttons_.end()) buttons_.push_back(b);
}

void UiSystem::Remove(Button* b) {
    // Nulled, not erased: Route walks this list by index while handlers run, and erasing would
    // shift a later button into a place already passed.
    std::replace(buttons_.begin(), buttons_.end(), b, static_cast<Button*>(nullptr));
}

void UiSystem::Add(ScrollRect* s) {
    if (std::find(scrolls_.begin(), scrolls_.end(), s) == scrolls_.end()) scrolls_.push_back(s);
}

void UiSystem::Remove(ScrollRect* s) {
    std::replace(scrolls_.begin(), scrolls_.end(), s, static_cast<ScrollRect*>(nullptr));
}

void UiSystem::Compact() {
    // Route calls Layout with routing_ set, so this also holds off the Compact in there; Route
    // calls it again at its end.
    if (routing_) return;
    std::erase_if(canvases_, [](const CanvasEntry& e) { return e.canvas == nullptr; });
    std::erase(buttons_, nullptr);
    std::erase(scrolls_, nullptr);
}

// ---------------------------------------------------------------- layout

void UiSystem::Layout() {
    Compact();
    // Stamped on each rectangle placed in this pass. Reachable compares the stamp, so a button
    // that this pass did not visit counts as not shown.
    ++layoutCount_;
    layoutFrame_ = Time::FrameCount();
    // Few canvases: an insertion sort by (sortOrder, arrival) is stable and allocates nothing.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0; --j) {
            auto& a = canvases_[j - 1];
            auto& b = canvases_[j];
            // Entries already removed count as order 0. Orders 5, 0, 0 that arrived as 0, 1, 2 end
            // up as arrivals 1, 2, 0. Draw goes through this order forwards and Raycast backwards,
            // so the last canvas is on top for both.
            int oa = a.canvas ? a.canvas->sortOrder : 0, ob = b.canvas ? b.canvas->sortOrder : 0;
            if (oa < ob || (oa == ob && a.seq < b.seq)) break;
            std::swap(a, b);
        }
    Vec2 screen = ScreenSize();
    for (auto& e : canvases_)
        LayoutCanvas(e, screen);
    for (Button* b : buttons_)
        if (b) b->UpdateTint();
}

void UiSystem::LayoutCanvas(CanvasEntry& e, Vec2 screen) {
    // Cleared before the check below, so a canvas that is switched off leaves no old nodes for
    // FocusStep to find.
    e.nodes.clear();
    Canvas* c = e.canvas;
    e.root = c && c->IsActiveAndEnabled() && c->IsRoot();
    if (!e.root) return;
    e.scale = c->ScaleFactor();
    float s = e.scale;
    // Canvas units have y up from the bottom left, the screen y down from the top left. With a
    // 1920 x 1080 screen and scale 2 the root is 960 x 540; canvas y 0 lands at 1080 and y 540 at
    // 0.
    Affine canvasToScreen{s, 0, 0, -s, 0, screen.y};
    Rect root{0, 0, screen.x / s, screen.y / s};
    Visit(e, c->object(), root, {}, canvasToScreen, 1, true, false, {}, true);
}

void UiSystem::Visit(CanvasEntry& e, Object& o, const Rect& parentRect, const Affine& parentToCanvas,
                     const Affine& canvasToScreen, float alpha, bool blocks, bool masked, Rect clip,
                     bool root) {
    // Adds the object and its subtree to the node list, depth first. Alpha, blocking and clip are
    // passed by value, so what a group or mask changes reaches its descendants but not its
    // siblings. An inactive object ends the walk here, and its children get no nodes.
    if (!o.activeInHierarchy() || o.IsDestroying()) return;
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt || !rt->enabled()) {
        // Not a UI element: its children lie in the parent's rectangle.
        if (root) return;
        for (Object* ch : o.Children())
            Visit(e, *ch, parentRect, parentToCanvas, canvasToScreen, alpha, blocks, masked, clip, false);
        return;
    }
    const auto& sib = rt->UiSiblings();
    if (!root && sib.canvas && !Usable(sib.canvas)) return; // a nested canvas switched off hides its part
    // Run a second time when the fitter changed the size, so the matrices handed to the children
    // belong to the new rectangle.
    auto place = [&] {
        if (root)
            rt->SetComputed(parentRect, {}, canvasToScreen, e.canvas, layoutCount_);
        else
            rt->Compute(parentRect, parentToCanvas, canvasToScreen, e.canvas, layoutCount_);
    };
    place();
    VerticalLayoutGroup* group = Usable(sib.layout) ? sib.layout : nullptr;
    // Done before the children are visited below, so their places are computed in the same pass.
    if (group) group->Arrange(rt->LocalRect());
    // The root keeps the screen's size. Width can be fitted to a text only; for height a layout
    // group goes before a text. Sizes are written only when they differ, which spares unchanged
    // elements the second placement.
    if (Usable(sib.fitter) && !root) {
        auto* text = dynamic_cast<Text*>(sib.graphic);
        if (!Usable(text)) text = nullptr;
        bool moved = false;
        if (sib.fitter->horizontalFit == FitMode::PreferredSize && text) {
            float w = text->PreferredWidth();
            if (w != rt->LocalRect().w) rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, w), moved = true;
        }
        if (sib.fitter->verticalFit == FitMode::PreferredSize && (group || text)) {
            float h = group ? group->PreferredHeight(rt->LocalRect().w) : text->PreferredHeight();
            if (h != rt->LocalRect().h) rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, h), moved = true;
        }
        if (moved) place();
    }
    if (Usable(sib.group)) {
        // Nested groups multiply: 0.5 inside 0.5 shows at 0.25. Blocking can only be switched off
        // on the way down, so an inner group cannot bring it back.
        alpha *= sib.group->alpha;
        blocks = blocks && sib.group->blocksRaycasts;
    }
    bool isMask = Usable(sib.mask);
    size_t index = e.nodes.size();
    Graphic* g = Usable(sib.graphic) ? sib.graphic : nullptr;
    // Pushed before the clip is narrowed, so a mask's own graphic is not tested against its own
    // mask. The node is found again by index later, because adding children may reallocate the
    // list.
    e.nodes.push_back({rt, g, 0, alpha, blocks, masked, isMask, clip});
    if (isMask) {
        Rect r = rt->ScreenRect();
        // The outermost mask sets the clip; intersecting it with the empty starting rectangle
        // would hide everything.
        clip = masked ? Intersect(clip, r) : r;
        masked = true;
    }
    for (Object* ch : o.Children())
        Visit(e, *ch, rt->LocalRect(), rt->ToCanvas(), canvasToScreen, alpha, blocks, masked, clip, false);
    // One past the last descendant. A mask at index 1 with two children at 2 and 3 gets end 4, and
    // Draw drops its clip on reaching node 4.
    e.nodes[index].end = static_cast<int>(e.nodes.size());
}

// ---------------------------------------------------------------- drawing

void UiSystem::Draw(DrawContext& ctx) {
    // Lays out now if no layout has run this frame, so the lists are not an earlier frame's.
    if (layoutFrame_ != Time::FrameCount() || layoutCount_ == 0) Layout();
    for (auto& e : canvases_) {
        if (!e.root || !e.canvas || !e.canvas->IsActiveAndEnabled()) continue;
        float s = e.scale;
        clipEnds_.clear();
        for (size_t i = 0; i < e.nodes.size(); ++i) {
            // Several nested masks can end at the same node, hence a loop. The innermost is last
            // in clipEnds_, matching the order in which clips must be popped.
            while (!clipEnds_.empty() && int(i) >= clipEnds_.back()) {
                ctx.PopClip();
                clipEnds_.pop_back();
            }
            const Node& n = e.nodes[i];
            if (n.graphic && Usable(n.graphic)) {
                Rect r = n.rt->LocalRect();
                UiDrawArgs args;
                // A frame in screen pixels, y down: unrotated, unscaled rectangles draw on whole pixels.
                args.frame = n.rt->ToScreen() * Affine{1 / s, 0, 0, -1 / s, 0, 0};
                // The box is flipped to y down, so its top edge comes first: {-50, -20, 100, 40}
                // at scale 2 becomes {-100, -40, 200, 80}. The frame above divides the scale out
                // again, as the box already holds it.
                args.rect = {r.x * s, -(r.y + r.h) * s, r.w * s, r.h * s};
                args.scale = s;
                args.alpha = n.alpha;
                n.graphic->Draw(ctx, args);
            }
            if (n.mask) {
                ctx.PushClip(n.rt->ScreenRect());
                clipEnds_.push_back(n.end);
            }
        }
        // Masks whose subtree reaches the end of the list meet no later node, so their clips are
        // popped here, before the next canvas.
        while (!clipEnds_.empty()) {
            ctx.PopClip();
            clipEnds_.pop_back();
        }
        // After the clips are gone, so the ring is not cut by a scroll view's mask and lies over
        // its own canvas; canvases drawn later still cover it.
        DrawFocus(ctx, e);
    }
}

// ---------------------------------------------------------------- hit testing

Graphic* UiSystem::RaycastIn(CanvasEntry& e, Vec2 p) {
    // Later nodes are drawn on top, so the walk goes from the end and the first hit is the
    // topmost. A graphic that does not block or is clipped away at this point lets the pointer
    // through to what lies below.
    for (size_t i = e.nodes.size(); i-- > 0;) {
        const Node& n = e.nodes[i];
        if (!n.graphic || !n.blocks || !Usable(n.graphic) || !n.graphic->raycastTarget) continue;
        if (n.masked && !n.clip.Contains(p)) continue;
        if (n.rt->ContainsScreenPoint(p)) return n.graphic;
    }
    return nullptr;
}

Graphic* UiSystem::Raycast(Vec2 screen) {
    for (size_t i = canvases_.size(); i-- > 0;) {
        auto& e = canvases_[i];
        if (!e.root || !e.canvas || !e.canvas->ReceivesInput()) continue;
        if (Graphic* g = RaycastIn(e, screen)) return g;
    }
    return nullptr;
}

// Finds the nearest control, from the graphic's object upwards, that answers yes to the given
// question. For a button in a scroll view, HandlesPress finds the button and HandlesDrag the
// scroll view, so one pointer can serve both. Interactability is left to the caller: a control
// that is switched off is still found and does not pass the press to one above it.
Selectable* UiSystem::Handler(Graphic* g, bool (Selectable::*handles)() const) {
    for (Object* o = &g->object(); o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->IsActiveAndEnabled() && (s->*handles)())
                return s;
    return nullptr;
}

// ---------------------------------------------------------------- routing

UiSystem::PointerState* UiSystem::StateFor(int64_t id) {
    PointerState* freeSlot = nullptr;
    // The search goes on past a free slot, as the id may sit in a later one. With every slot taken
    // the result is null and Route skips the pointer.
    for (auto& s : pointers_) {
        if (s.used && s.id == id) return &s;
        if (!s.used && !freeSlot) freeSlot = &s;
    }
    if (!freeSlot) return nullptr;
    *freeSlot = PointerState{};
    freeSlot->used = true;
    freeSlot->id = id;
    return freeSlot;
}

static UiPointerEvent EventOf(int64_t id, Vec2 pos, Vec2 press, Vec2 delta) {
    return {id, pos, press, delta};
}

void UiSystem::PointerDown(PointerState& s, Vec2 p) {
    s.active = true;
    s.down = s.last = p;
    s.dragging = false;
    s.press.Reset();
    s.drag.Reset();
    s.worldTarget.Reset();
    Graphic* g = Raycast(p);
    s.overUi = g != nullptr;
    if (!g) {
        // Remembered until the pointer lifts, as a tap counts only when the same object is under
        // it then.
        s.worldTarget = Handle<Object>(PickWorld(p));
        return;
    }
    RectTransform* rt = g->GetRect();
    s.canvas = Handle<Canvas>(rt ? rt->GetCanvas() : nullptr);
    Selectable* press = Handler(g, &Selectable::HandlesPress);
    // A control that is not interactable takes nothing, but its graphic still stops the pointer.
    if (press && !press->IsInteractable()) press = nullptr;
    Selectable* drag = Handler(g, &Selectable::HandlesDrag);
    s.press = Handle<Selectable>(press);
    s.drag = Handle<Selectable>(drag);
    UiPointerEvent e = EventOf(s.id, p, p, {});
    if (press) press->OnPointerDown(e);
    // Read back through the handle, since OnPointerDown may have led to Forget clearing it.
    if (Selectable* d = s.drag.Get(); d && d->DragsAtOnce()) {
        s.dragging = true;
        d->OnBeginDrag(e);
    }
}

void UiSystem::PointerMove(PointerState& s, Vec2 p) {
    if (!s.active || p == s.last) return;
    UiPointerEvent e = EventOf(s.id, p, s.down, p - s.last);
    Selectable* drag = s.drag.Get();
    // Measured from where the pointer went down, not from the last event, so a slow drag adds up
    // to the threshold too.
    if (drag && !s.dragging && Vec2::Distance(p, s.down) > DragThreshold) {
        s.dragging = true;
        drag->OnBeginDrag(e);
        // The drag takes the pointer: a button under it lets go without a click.
        if (Selectable* press = s.press.Get(); press && press != drag) {
            // Cleared before the call, so End does not send this control a second pointer-up.
            s.press.Reset();
            press->OnPointerUp(e, false);
        }
    }
    // Looked up again because the handlers above may have dropped the control. The event that
    // starts a drag is also its first OnDrag, so no movement is lost.
    if (s.dragging)
        if (Selectable* d = s.drag.Get()) d->OnDrag(e);
    s.last = p;
}

void UiSystem::PointerUp(PointerState& s, Vec2 p) {
    if (!s.active) return;
    bool overUi = s.overUi;
    // Copied first because End clears it.
    Handle<Object> worldTarget = s.worldTarget;
    End(s, p, true);
    if (!overUi)
        if (Object* target = worldTarget.Get(); target && PickWorld(p) == target) {
            // By index: a tap handler may add components.
            for (size_t i = 0; i < target->Components().size(); ++i) {
                Component* c = target->Components()[i].get();
                if (c->IsActiveAndEnabled() && !c->IsDestroying()) c->OnWorldTap();
            }
        }
}

// Ends the press at its last position with no click, for pointers that vanished or whose canvas
// stopped taking input.
void UiSystem::Release(PointerState& s) {
    if (s.active) End(s, s.last, false);
}

void UiSystem::End(PointerState& s, Vec2 p, bool lifted) {
    UiPointerEvent e = EventOf(s.id, p, s.down, {});
    // The handles are copied and the state cleared before any handler runs. A handler that closes
    // its canvas gets back here through Release, finds the pointer inactive and does not end it
    // twice.
    Handle<Selectable> press = s.press, drag = s.drag;
    bool dragging = s.dragging;
    s.active = false;
    s.press.Reset();
    s.drag.Reset();
    s.worldTarget.Reset();
    if (dragging)
        if (Selectable* d = drag.Get()) d->OnEndDrag(e);
    if (Selectable* c = press.Get()) {
        // A fresh hit test decides the click: the topmost graphic must still lead to the same
        // control, so sliding off the button or something opening over it gives an up without a
        // click.
        Graphic* g = lifted ? Raycast(p) : nullptr;
        c->OnPointerUp(e, g && Handler(g, &Selectable::HandlesPress) == c);
    }
}

Object* UiSystem::PickWorld(Vec2 screen) {
    if (worldPicker_) return worldPicker_(screen);
    return DefaultWorldPick(screen);
}

// Whether a control press or the focus may use the button, which involves no hit test. It
// therefore checks by itself what a pointer would meet on the way: a current layout, a canvas that
// takes input, and groups that let rays through. Other graphics covering the button are not looked
// at.
bool UiSystem::Reachable(Button& b) const {
    if (!b.IsInteractable()) return false;
    RectTransform* rt = b.GetRect();
    if (!rt || rt->LayoutFrame() != layoutCount_) return false; // not on a shown canvas
    Canvas* c = rt->GetCanvas();
    if (!c || !c->ReceivesInput()) return false;
    for (const Object* o = &b.object(); o; o = o->Parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

void UiSystem::Route() {
    routing_ = true;
    Layout();
    Input& in = Input::Of(world_);
    Vec2 screen = ScreenSize(), win = in.WindowSize();
    // Pointers come in window units, the layout is in screen pixels. A window 800 wide showing
    // 1600 pixels gives a factor of 2, so x 100 becomes 200. A window of size 0 gets factor 1
    // instead of a division by zero.
    Vec2 k{win.x > 0 ? screen.x / win.x : 1, win.y > 0 ? screen.y / win.y : 1};
    for (auto& s : pointers_)
        s.seen = false;
    for (const Pointer& p : in.Pointers()) {
        PointerState* s = StateFor(p.id);
        if (!s) continue;
        s->seen = true;
        // Down, move and up are handled in this order, so a tap that starts and ends within one
        // frame still clicks. A new down first releases a press still held under the same id.
        if (p.down) {
            Release(*s);
            PointerDown(*s, {p.downPosition.x * k.x, p.downPosition.y * k.y});
        }
        if (!s->active) continue; // held since before the UI took it, or released by a canvas
        Vec2 at{p.position.x * k.x, p.position.y * k.y};
        PointerMove(*s, at);
        if (p.up) PointerUp(*s, at);
    }
    for (auto& s : pointers_) {
        if (s.used && !s.seen) {
            // The input no longer lists this pointer: its press ends without a click and the slot
            // becomes free for another id.
            Release(s);
            s.used = false;
        }
        // A canvas switched off by a field write lets go of its pointers too.
        if (s.active && s.overUi) {
            Canvas* c = s.canvas.Get();
            if (!c || !c->ReceivesInput()) Release(s);
        }
    }
    RouteFocus(in);
    const int submit = focusControls_[4];
    for (const ControlChange& ch : in.ControlChanges()) {
        // With a focus shown, "submit" presses the focused button rather than the default one.
        if (ch.control == submit && submit >= 0) {
            if (ch.pressed && focused_.Get()) {
                // Remembered so that the release goes to the same button even if the focus has
                // moved by then. The continue keeps the default button from reacting as well.
                submitting_ = focused_;
                focused_->ControlDown();
                continue;
            }
            if (!ch.pressed && submitting_.Get()) {
                Button* b = submitting_.Get();
                submitting_.Reset();
                b->ControlUp();
                continue;
            }
        }
        // By index, as a handler may register buttons and reallocate the list. A release is passed
        // on without the Reachable test, so a button cut off during the press still gets its end.
        for (size_t i = 0; i < buttons_.size(); ++i) {
            Button* b = buttons_[i];
            if (!b || b->ControlIndex(in) != ch.control) continue;
            if (!ch.pressed)
                b->ControlUp();
            else if (Reachable(*b))
                b->ControlDown();
        }
    }
    // Control presses held through a canvas that stopped taking input end too.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (Button* b = buttons_[i]; b && b->ControlHeld() && !Reachable(*b)) b->ReleaseAll();
    for (const std::string& name : in.TakeClicks())
        ClickByName(name);
    float dt = Time::UnscaledDelta();
    for (size_t i = 0; i < scrolls_.size(); ++i)
        if (ScrollRect* s = scrolls_[i]) s->Step(dt);
    // Must be cleared first, or Compact would return at once.
    routing_ = false;
    Compact();
}

// ---------------------------------------------------------------- keyboard and pad focus

void UiSystem::PushFocusScope(Object& root) {
    // Takes out an earlier entry for the same root, so pushing it again moves it to the top
    // instead of listing it twice.
    PopFocusScope(root);
    focusScopes_.emplace_back(&root);
    focused_.Reset();
}

void UiSystem::PopFocusScope(Object& root) {
    // Scopes whose object is gone are dropped here as well.
    std::erase_if(focusScopes_, [&](const Handle<Object>& h) { return !h.Get() || h.Get() == &root; });
    if (Button* f = focused_.Get(); f && Within(f->object(), root)) focused_.Reset();
}

Object* UiSystem::FocusScope() {
    // The newest scope that is active wins. A hidden one keeps its place and counts again once
    // shown.
    for (size_t i = focusScopes_.size(); i-- > 0;)
        if (Object* o = focusScopes_[i].Get(); o && o->activeInHierarchy() && !o->IsDestroying()) return o;
    return nullptr;
}

Button* UiSystem::FocusStep(Object& scope, Button* from, Vec2 dir) {
    const auto centre = [](Button& b) {
        Rect r = b.GetRect()->ScreenRect();
        return Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    const auto usable = [&](Button* b) {
        return b && b->IsActiveAndEnabled() && b->GetRect() && Within(b->object(), scope) && Reachable(*b);
    };
    if (!from) {
        // The default: the one bound to "submit", else the first in the window's own order.
        Button* first = nullptr;
        for (const CanvasEntry& e : canvases_)
            for (const Node& n : e.nodes) {
                Button* b = n.rt ? n.rt->GetComponent<Button>() : nullptr;
                if (!usable(b)) continue;
                if (focusControls_[4] >= 0 && b->ControlIndex(Input::Of(world_)) == focusControls_[4]) return b;
                if (!first) first = b;
            }
        return first;
    }
    const Vec2 o = centre(*from);
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : buttons_) {
        if (b == from || !usable(b)) continue;
        const Vec2 v = centre(*b) - o;
        // `along` is the distance in the wanted direction, `across` the distance to its side.
        // Going right, a button at (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30 =
        // 120, so the first is taken though the second is nearer.
        const float along = v.x * dir.x + v.y * dir.y;
        if (along <= 1) continue; // not that way
        const float across = std::abs(v.x * dir.y - v.y * dir.x);
        // The nearest that way, a step to the side counting twice as far as one straight on.
        const float score = along + 2 * across;
        if (!best || score < bestScore) best = b, bestScore = score;
    }
    // With nothing that way the focus stays where it is.
    return best ? best : from;
}

void UiSystem::RouteFocus(Input& in) {
    // Looked up once; while "left" has no index the lookup is repeated on the next call.
    if (focusControls_[0] < 0) {
        const char* names[5] = {"left", "right", "up", "down", "submit"};
        for (int i = 0; i < 5; ++i)
            focusControls_[i] = in.ControlIndex(names[i]);
    }
    Object* scope = FocusScope();
    Button* f = focused_.Get();
    // The focus is checked anew each time, since its button may have been hidden, blocked or left
    // outside the current scope.
    if (f && (!scope || !Within(f->object(), *scope) || !f->IsActiveAndEnabled() || !Reachable(*f))) f = nullptr;
    for (const Pointer& p : in.Pointers())
        if (p.down) f = nullptr; // a finger or the mouse: no ring in their way
    if (scope) {
        static constexpr Vec2 dirs[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        // Each press steps from where the previous one led, so two in one frame move twice. With
        // no focus yet, the first press only shows the default button.
        for (const ControlChange& ch : in.ControlChanges()) {
            if (!ch.pressed) continue;
            for (int i = 0; i < 4; ++i)
                if (ch.control == focusControls_[i] && focusControls_[i] >= 0) f = FocusStep(*scope, f, dirs[i]);
        }
    }
    focused_ = f;
}

void UiSystem::DrawFocus(DrawContext& ctx, const CanvasEntry& entry) {
    Button* f = focused_.Get();
    // Called for each canvas drawn, but only the focused button's own canvas draws the ring, at
    // that canvas's scale.
    if (!f || !f->GetRect() || f->GetRect()->GetCanvas() != entry.canvas) return;
    if (!focusSprite_) focusSprite_ = Sprite::Load(FocusSprite);
    if (!focusSprite_) return;
    const float s = entry.scale, grow = 10 * s;
    Rect r = f->GetRect()->ScreenRect();
    r = {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
    // A slow pulse, on real time (windows are open while the game is paused).
    const float a = 0.8f + 0.2f * std::sin(static_cast<float>(Time::UnscaledNow()) * 6);
    SpriteDrawOptions o;
    o.mode = SpriteDrawMode::Sliced;
    o.pixelScale = s;
    ctx.DrawSpriteScreen(*focusSprite_, r, Color::White().WithAlpha(a), o);
}

void UiSystem::ReleaseCanvas(Canvas& canvas) {
    const Object& root = canvas.object();
    for (auto& s : pointers_) {
        if (!s.active || !s.overUi) continue;
        Selectable* p = s.press.Get();
        Selectable* d = s.drag.Get();
        Canvas* c = s.canvas.Get();
        // The pointer's canvas may be one nested inside this one, so the controls' objects are
        // checked against the tree too.
        if (c == &canvas || (p && Within(p->object(), root)) || (d && Within(d->object(), root))) Release(s);
    }
    // Presses made by a key or pad have no pointer above and are let go here.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (Button* b = buttons_[i]; b && b->IsPressed() && Within(b->object(), root)) b->ReleaseAll();
}

// Takes the control out of the pointers without calling it: no pointer-up and no end of drag. The
// pointers themselves stay active.
void UiSystem::Forget(Selectable& control) {
    for (auto& s : pointers_) {
        if (s.press.Get() == &control) s.press.Reset();
        if (s.drag.Get() == &control) {
            s.drag.Reset();
            s.dragging = false;
        }
    }
}

// ---------------------------------------------------------------- buttons by name

namespace {
// "Name" is the object's name; "Row4/Name" also names its parent (and so on up), for buttons of
// the same name in several places.
bool NamedBy(const Object& o, std::string_view path) {
    // Matches from the end of the path upwards: for "Row4/Name" the object must be "Name", then
    // its parent "Row4". A path with more parts than the object has ancestors runs out of parents
    // and fails.
    const Object* at = &o;
    while (at) {
        const size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (at->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        at = at->Parent();
    }
    return false;
}
} // namespace

Button* UiSystem::FindButton(std::string_view name) {
    Button* any = nullptr;
    for (Button* b : buttons_) {
        if (!b || !b->IsActiveAndEnabled() || !NamedBy(b->object(), name)) continue;
        // A reachable button wins over earlier ones of the same name. Otherwise the first match is
        // returned, so ClickByName can tell a button that is not interactable from one that does
        // not exist.
        if (Reachable(*b)) return b;
        if (!any) any = b;
    }
    return any;
}

bool UiSystem::ClickByName(std::string_view name) {
    Button* b = FindButton(name);
    if (!b) {
        Log("click " + std::string(name) + ": no such button");
        return false;
    }
    if (!b->IsInteractable()) {
        Log("click " + std::string(name) + ": not interactable");
        return false;
    }
    b->Click();
    return true;
}

} // namespace engine
