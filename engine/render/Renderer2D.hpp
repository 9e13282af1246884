#pragma once
// The base of everything drawn in the world: sprite, mesh and tile map renderers. The render system
// draws every enabled renderer whose bounds meet the main camera's view, in order of sorting layer
// (index in assets/project.json), then sorting order, then depth (higher z behind), then creation.
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class DrawContext;

/// A sorting layer, authored by name ("Tiles"), kept as its index in the project's list.
struct SortingLayer {
    int index = 0;
    /// The layer of this name; an unknown name is layer 0.
    static SortingLayer Named(std::string_view name);
    const std::string& Name() const;
    constexpr bool operator==(const SortingLayer&) const = default;
};

template <> struct FieldCodec<SortingLayer> {
    /// A name from the project's sorting layers (an unknown name is an error) or an index.
    static void Read(const Json& j, SortingLayer& v, LoadContext& ctx);
    static Json Write(const SortingLayer& v);
};

class Renderer2D : public Component {
public:
    Renderer2D();
    ~Renderer2D() override;

    SortingLayer sortingLayer;
    int sortingOrder = 0;
    /// Multiplies the picture; alpha fades it.
    Color color = Color::White();

    /// Sorting layer index (the index of its name in the project's list).
    int SortingLayerIndex() const { return sortingLayer.index; }
    void SetSortingLayerIndex(int index) { sortingLayer.index = index; }
    void SetSortingLayerName(std::string_view name) { sortingLayer = SortingLayer::Named(name); }

    /// The world rectangle the renderer covers (an axis-aligned box around what it draws).
    virtual Rect Bounds() const = 0;
    /// Draws it in world space.
    virtual void Draw(DrawContext& ctx) = 0;
    /// Active, enabled and its bounds meet the main camera's view (false without a camera).
    bool IsVisible() const;
    /// Order of creation among renderers (last tie-break of the draw order).
    uint64_t CreationIndex() const { return creation_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    uint64_t creation_;
    int slot_ = -1; // index in the render system's list while registered
};

} // namespace engine
