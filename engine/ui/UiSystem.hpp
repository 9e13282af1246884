#pragma once
// The UI of one World: lays the canvases out, routes pointers, bound controls and replayed clicks to
// the controls, and draws the canvases after the world (a render overlay).
//
// Each frame, in the PreUpdate phase (after input): layout, then every pointer (finger or mouse) on
// its own: a pointer-down goes to the topmost raycast-target graphic under it on the topmost canvas
// that takes input, and to the control above that graphic; the pointer-up goes to the control that
// got the down (a click only if still over it); drags go to the scroll view or slider above. A
// pointer that goes down over no UI goes to the world: on release over the same collider, every
// component of the collider's object gets OnWorldTap(). Then the bound controls press and release
// their buttons, replayed `click NAME` actions click the active button of that name, and scroll views
// glide. After LateUpdate the layout runs again, so rectangles and text sizes read at the end of the
// frame are those drawn.
//
// Keyboard and pad focus: a window pushes its root as a focus scope while it is open; the last one
// pushed that is still active takes the controls "left", "right", "up" and "down". The first press
// shows the focus on the scope's default button (the one bound to "submit", else the first), later
// ones move it to the nearest button that way; "submit" then presses the focused button instead of
// the default. A ring (FocusSprite) is drawn around it; a pointer going down hides it again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class Button;
class Canvas;
class Collider2D;
class DrawContext;
class Graphic;
class Input;
class RectTransform;
class ScrollRect;
class Sprite;
class Selectable;
class World;

class UiSystem {
public:
    /// Pixels a pointer moves before a scroll view takes it as a drag (screen pixels).
    static constexpr float DragThreshold = 10;

    /// The UI of `world`, made (with its systems and overlay) on first use.
    static UiSystem& Of(World& world);
    /// The UI of `world` if it has one (never makes one).
    static UiSystem* Find(World& world);
    /// Made by the world as its service (use Of); registers its systems and its overlay.
    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Screen size in pixels: the display's drawable, else the input's window size.
    Vec2 ScreenSize() const;
    /// Lays every canvas out now.
    void Layout();
    /// Routes this frame's input (the PreUpdate step; tests may call it directly).
    void Route();
    /// Draws every canvas (the overlay).
    void Draw(DrawContext& ctx);

    /// The topmost raycast-target graphic under a screen point on a canvas taking input (null if none).
    Graphic* Raycast(Vec2 screen);
    /// The button an authored name refers to: an active button whose object has this name (one on a
    /// canvas taking input first).
    Button* FindButton(std::string_view name);
    /// Clicks a button by its object's name as the replay does; logs a line when there is none or it is
    /// not interactable. True when clicked.
    bool ClickByName(std::string_view name);

    /// Finds what a pointer that missed the UI touches in the world (screen pixels); by default the
    /// topmost collider under the main camera's point. Replaceable (tests, tools).
    void SetWorldPicker(std::function<Object*(Vec2 screen)> picker) { worldPicker_ = std::move(picker); }

    /// Lets go of every pointer and control press held through `canvas` (it was disabled or its hit
    /// testing switched off), without clicks.
    void ReleaseCanvas(Canvas& canvas);
    /// Forgets the pointers held by `control` (it was disabled).
    void Forget(Selectable& control);

    // --- keyboard and pad focus
    /// The picture drawn around the focused button (nine-sliced, a little larger than the button).
    static constexpr const char* FocusSprite = "sprites/ui/focus.svg";
    /// Makes the buttons under `root` take the focus controls (until PopFocusScope or it goes inactive).
    void PushFocusScope(Object& root);
    void PopFocusScope(Object& root);
    /// The button with the focus (null when none is shown).
    Button* Focused() const { return focused_.Get(); }

    // --- registration by the components
    void Add(Canvas* c);
    void Remove(Canvas* c);
    void Add(Button* b);
    void Remove(Button* b);
    void Add(ScrollRect* s);
    void Remove(ScrollRect* s);

private:
    struct Node {
        RectTransform* rt;
        Graphic* graphic;
        int end;     // one past the last node of this subtree
        float alpha; // CanvasGroup alphas multiplied
        bool blocks; // no CanvasGroup above turns raycasts off
        bool masked; // a RectMask above clips it
        bool mask;   // this node clips its children
        Rect clip;   // screen box of the masks above (valid when masked)
    };
    struct CanvasEntry {
        Canvas* canvas;
        std::vector<Node> nodes; // tree order = draw order
        uint64_t seq = 0;        // arrival, for a stable order among equal sortOrders
        bool root = false;       // laid out as a canvas of its own this frame
        float scale = 1;
    };
    struct PointerState {
        int64_t id = 0;
        bool used = false;   // the slot follows pointer `id`
        bool active = false; // the pointer went down while the UI watched it
        bool seen = false, dragging = false, overUi = false;
        Handle<Selectable> press, drag;
        Handle<Canvas> canvas;
        Handle<Object> worldTarget;
        Vec2 down, last;
    };

    void LayoutCanvas(CanvasEntry& entry, Vec2 screen);
    void Visit(CanvasEntry& entry, Object& o, const Rect& parentRect, const Affine& parentToCanvas,
               const Affine& canvasToScreen, float alpha, bool blocks, bool masked, Rect clip, bool root);
    void Compact();
    /// The topmost collider's object under a screen point through the main camera (null if none).
    Object* DefaultWorldPick(Vec2 screen);
    Graphic* RaycastIn(CanvasEntry& entry, Vec2 screen);
    PointerState* StateFor(int64_t id);
    void PointerDown(PointerState& s, Vec2 screen);
    void PointerMove(PointerState& s, Vec2 screen);
    void PointerUp(PointerState& s, Vec2 screen);
    void Release(PointerState& s);
    // The pointer's end at `screen`: its drag ends and its pressed control is let go, clicked only when
    // `lifted` (a real release, not a lost pointer) over that control.
    void End(PointerState& s, Vec2 screen, bool lifted);
    // The nearest active selectable on g or above it that `handles` the press (or the drag).
    static Selectable* Handler(Graphic* g, bool (Selectable::*handles)() const);
    Object* PickWorld(Vec2 screen);
    bool Reachable(Button& b) const;
    Object* FocusScope();
    // The focus after one press of a direction (screen pixels, y down) from the focused button.
    Button* FocusStep(Object& scope, Button* from, Vec2 dir);
    void RouteFocus(Input& in);
    void DrawFocus(DrawContext& ctx, const CanvasEntry& entry);

    World& world_;
    std::vector<CanvasEntry> canvases_;
    uint64_t nextCanvasSeq_ = 0;
    std::vector<int> clipEnds_;
    std::vector<Button*> buttons_;
    std::vector<ScrollRect*> scrolls_;
    std::vector<PointerState> pointers_;
    std::function<Object*(Vec2)> worldPicker_;
    std::vector<Collider2D*> hits_;
    uint64_t overlay_ = 0;
    uint64_t layoutCount_ = 0, layoutFrame_ = 0;
    bool routing_ = false;
    std::vector<Handle<Object>> focusScopes_;
    Handle<Button> focused_, submitting_; // the focus, and the button "submit" holds down
    std::shared_ptr<Sprite> focusSprite_;
    int focusControls_[5] = {-1, -1, -1, -1, -1}; // left, right, up, down, submit
};

} // namespace engine
