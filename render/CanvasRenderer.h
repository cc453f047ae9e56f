#pragma once

// Draws a scene: the whole target cleared to black, then the node tree depth-first in child
// order inside the camera viewport, where the 1000 x 1600 canvas lies.

#include <SDL.h>

#include "platform/Geometry.h"
#include "render/CanvasPainter.h"
#include "render/SpriteCache.h"
#include "render/TextTextures.h"

namespace ww {
class Node;
class Scene;
}  // namespace ww

namespace ww::text {
class TextRenderer;
}

namespace ww::render {

class CanvasRenderer {
  public:
    CanvasRenderer(SDL_Renderer* renderer, text::TextRenderer& text);
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Draws into the renderer's current target; presenting is the caller's.
    void Draw(const Scene& scene);
    void Draw(const Node& root);

    CanvasPainter& Painter() { return painter_; }
    SpriteCache& Sprites() { return sprites_; }
    TextTextures& Texts() { return texts_; }
    // Drops every texture, for a lost or resized render target.
    void ClearCaches();

  private:
    // A node's placement, worked out from its parent's on the way down (the same sums as
    // Node::WorldRect, without walking back up for every node).
    struct Placement {
        Rect rect;
        Vec2 pivot;
        Vec2 scale{1.0f, 1.0f};
    };
    static Placement Place(const Node& node, const Placement* parent, const Node* parentNode);
    void DrawNode(const Node& node, const Placement& placement, float alpha);
    void DrawOwnLook(const Node& node, const Placement& placement, float alpha);

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextTextures texts_;
    CanvasPainter painter_;
    float lastUnit_ = 0.0f;
};

}  // namespace ww::render
