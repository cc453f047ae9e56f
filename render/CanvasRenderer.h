#pragma once

// Draws a scene: the whole target cleared to black, then the node tree depth-first in child
// order inside the camera viewport, where the 1000 x 1600 canvas lies.

#include <SDL.h>

#include "platform/Geometry.h"
#include "render/CanvasPainter.h"
#include "render/FrameComposer.h"
#include "render/PopLayers.h"
#include "render/SpriteCache.h"
#include "render/TextTextures.h"

namespace ww {
class Button;
class FigureDisplay;
class Group;
class Label;
class Node;
class Picture;
class ScrollView;
class Slider;
class Trigger;
class Scene;
class Tweens;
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

    // Draws into the renderer's current target, widthPx x heightPx, only where this frame
    // differs from the last one drawn (see FrameComposer); presenting is the caller's, with
    // Damage(). The target must keep its pixels between frames (or be Invalidate()d).
    void Draw(const Scene& scene, int widthPx, int heightPx);
    void Draw(const Node& root, int widthPx, int heightPx);
    // The rectangles the last Draw changed; empty when it changed nothing.
    const std::vector<SDL_Rect>& Damage() const { return composer_.Damage(); }
    FrameComposer& Composer() { return composer_; }
    PopLayers& Layers() { return layers_; }

    // What a node shows, gathered in one pass over its components.
    struct Look {
        const Group* group = nullptr;
        const Trigger* trigger = nullptr;
        const ScrollView* scroll = nullptr;
        const Picture* picture = nullptr;
        const Button* button = nullptr;
        const Label* label = nullptr;
        const Slider* slider = nullptr;
        const FigureDisplay* figure = nullptr;
    };

    CanvasPainter& Painter() { return painter_; }
    SpriteCache& Sprites() { return sprites_; }
    TextTextures& Texts() { return texts_; }
    // Drops every texture, for a lost render target.
    void ClearCaches();
    // Drops what only the old pixel size used, for a new scale.
    void DropSizedCaches();

  private:
    // A node's placement, worked out from its parent's on the way down (the same sums as
    // Node::WorldRect, without walking back up for every node).
    struct Placement {
        Rect rect;
        Vec2 pivot;
        Vec2 scale{1.0f, 1.0f};
    };
    static Placement Place(const Node& node, const Placement* parent, const Node* parentNode);
    // A hovered button's placement, raised and grown by its hover look.
    static Placement Raised(const Placement& placement, float hover);
    void DrawNode(const Node& node, const Placement& placement, float alpha, bool moving);
    // The node's own look and its children.
    void DrawContent(const Node& node, const Look& look, const Placement& placement, float alpha,
                     bool moving);
    // A popping node drawn as one layer; false when it cannot be (drawn part by part then).
    bool DrawLayered(const Node& node, const Look& look, const Placement& placement, float alpha);
    void DrawOwnLook(const Node& node, const Placement& placement, float alpha);

    SDL_Renderer* renderer_;
    text::TextRenderer& text_;
    SpriteCache sprites_;
    TextTextures texts_;
    CanvasPainter painter_;
    PopLayers layers_;  // after the sprite cache, whose budget it shares
    FrameComposer composer_;
    const Tweens* tweens_ = nullptr;  // the drawn scene's, during a Draw
    float lastUnit_ = 0.0f;
};

}  // namespace ww::render
