/*
 * Keeps each renderer listed in its world's RenderSystem while it is enabled, and turns sorting
 * layer names into indices and back. OnEnable and OnDisable add and remove it; slot_, which
 * RenderSystem sets, records whether it is listed. The name lookups need the project loaded first.
 */
#include "engine/render/Renderer2D.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

namespace {
// Not atomic, so renderers are to be constructed on one thread.
uint64_t nextCreation = 1;

// Sorting layer names come from assets/project.json; a broken one is reported once and the
// default list ("Default" only) stays.
void EnsureProject() {
    static bool tried = false;
    if (tried) return;
    // Set before the attempt, so that a load that throws is neither repeated nor logged again.
    tried = true;
    try {
        Project::EnsureLoaded();
    } catch (const std::exception& e) {
        Log(std::string("render: ") + e.what());
    }
}
} // namespace

SortingLayer SortingLayer::Named(std::string_view name) {
    EnsureProject();
    return {Project::SortingLayerIndex(name)};
}

const std::string& SortingLayer::Name() const {
    EnsureProject();
    // Static because the name is returned by reference.
    static const std::string unknown;
    auto& names = Project::SortingLayers();
    return index >= 0 && size_t(index) < names.size() ? names[size_t(index)] : unknown;
}

void FieldCodec<SortingLayer>::Read(const Json& j, SortingLayer& v, LoadContext& ctx) {
    // Not caught here, unlike in EnsureProject: a project that fails to load fails the read too.
    Project::EnsureLoaded();
    if (j.is_number_integer()) {
        v.index = j.get<int>();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a sorting layer name");
    auto name = j.get<std::string>();
    auto& names = Project::SortingLayers();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            v.index = int(i);
            return;
        }
    ctx.Fail("unknown sorting layer \"" + name + "\"");
}

Json FieldCodec<SortingLayer>::Write(const SortingLayer& v) {
    const std::string& n = v.Name();
    // An index outside the list has no name and is written as a number, which Read takes back
    // unchanged.
    return n.empty() ? Json(v.index) : Json(n);
}

Renderer2D::Renderer2D() : creation_(nextCreation++) {}

Renderer2D::~Renderer2D() {
    // A renderer destroyed without OnDisable (its world going away mid-frame) must not stay listed.
    if (slot_ >= 0)
        if (RenderSystem* rs = RenderSystem::Find(object().world())) rs->Remove(this);
}

void Renderer2D::OnEnable() {
    RenderSystem::Of(world()).Add(this);
}

void Renderer2D::OnDisable() {
    RenderSystem::Of(world()).Remove(this);
}

bool Renderer2D::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    Camera* cam = Camera::Main(world());
    // Uses the unshifted bounds and ViewRect, whereas RenderSystem::Render culls with the draw
    // shift and DrawnViewRect.
    return cam && Bounds().Overlaps(cam->ViewRect());
}

SB_COMPONENT(Renderer2D) {
    t.Field("sortingLayer", &Renderer2D::sortingLayer);
    t.Field("sortingOrder", &Renderer2D::sortingOrder);
    t.Field("color", &Renderer2D::color);
}

} // namespace engine
