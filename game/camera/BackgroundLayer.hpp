#pragma once
// One layer of a level's backdrop: a row of equal picture chunks (the object's children, laid edge to
// edge from left to right) that follows a fraction of the camera's travel, may drift sideways on its
// own (clouds), and moves its end chunks across so that a few of them cover an endless view. Every
// frame the row is made to cover the whole view before it is drawn, however far the camera jumped;
// a screen wider than the authored chunks can cover gets copies of a chunk.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"

namespace game {

class CameraFollow;

class BackgroundLayer : public engine::Component {
public:
    // --- authored
    float parallaxModifierH = 0.5f; ///< share of the camera's horizontal travel followed (0: fixed in the world, 1: on screen)
    float parallaxModifierV = 0.5f; ///< the same, vertically
    float startOffsetX = 0;         ///< start position from the level's lower-left corner (world units)
    float startOffsetY = 0;
    float speedX = 0;               ///< own drift, world units per second

    /// Width of one chunk (world units): the drawn width of the first chunk's pictures.
    float ChunkWidth() const { return chunkWidth; }
    engine::Object* LeftChunk() const { return leftChunk; }
    engine::Object* RightChunk() const { return rightChunk; }
    /// World x of the row's left and right ends.
    float RowLeft() const;
    float RowRight() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// Moves end chunks across until the row spans [left, right] (world x), or until it cannot:
    /// a row narrower than the span stops rather than swing back and forth. Returns the moves made.
    int Cover(float left, float right);
    /// Adds copies of a chunk at the row's right end until the row can cover a view `viewWidth`
    /// wide at any phase (one chunk more than the view spans). Rows only grow.
    void Fit(float viewWidth);
    size_t ChunkCount() const { return chunks.size(); }

private:
    void ReplaceChunk(bool moveRight);
    void FindEnds();

    std::vector<engine::Object*> chunks; // the object's children, which live exactly as long as it
    engine::Object* leftChunk = nullptr;
    engine::Object* rightChunk = nullptr;
    engine::Handle<CameraFollow> cameraFollow;
    float chunkWidth = 0;
    float edgeOffset = 0; // the pictures' left edge relative to a chunk's origin (world units)
    float x0 = 0, y0 = 0;
};

} // namespace game
