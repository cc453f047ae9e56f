#pragma once

// The painter over an SDL_Renderer: canvas units in, pixels of the camera viewport out. It keeps
// the frame's state: a stack of scales around pivots (widget animations) and a stack of clip
// rectangles (scroll views), both inside the viewport.

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Sprite.h"
#include "platform/Widgets.h"
#include "render/DrawOp.h"
#include "render/Painter.h"
#include "render/SpriteCache.h"
#include "render/TextTextures.h"
#include "render/text/TextFit.h"

namespace ww::render {

class CanvasPainter : public Painter {
  public:
    CanvasPainter(SDL_Renderer* renderer, SpriteCache& sprites, TextTextures& texts);

    // Starts a frame drawn into `viewportPx`, which the 1000 x 1600 canvas fills; drawing is
    // clipped to it until EndFrame. What is drawn is gathered into the frame's draw list.
    void BeginFrame(const Rect& viewportPx);
    void EndFrame();
    std::vector<DrawOp>& Ops() { return ops_; }

    // While set, sizes are changing from frame to frame (a pop, a scale tween): pictures are
    // stretched from a nearby cached size instead of being made at each exact size.
    void SetMoving(bool moving) { moving_ = moving; }

    void DrawSprite(const Sprite& sprite, const Rect& rect, float rotationDegrees, Color tint,
                    float alpha) override;
    void DrawText(const std::string& text, float size, Color color, const Rect& rect,
                  float rotationDegrees, float alpha, bool bold) override;

    // As DrawSprite; `unitScale` grows a shape's corner radius and stroke with a scaled node.
    void DrawSpriteScaled(const Sprite& sprite, const Rect& rect, float rotationDegrees, Color tint,
                          float alpha, float unitScale);

    struct TextBox {
        float size = 40.0f;  // canvas units
        Color color = Color::Black();
        bool bold = false;
        TextAlign align = TextAlign::Center;  // Auto: right for right-to-left text
        bool wrap = false;                    // at the rectangle's width
        int language = 0;                     // 0: Korean and Latin; else the language number
        float smallest = 0.0f;                // canvas units; 0: drawn at `size` as it comes
        int maxLines = 0;                     // wrapped: at most this many lines (0: the box)
    };
    // A block of text placed in `rect` by its alignment and centred vertically.
    void DrawTextBox(std::string_view text, const TextBox& box, const Rect& rect, float alpha);

    // A bar with round ends, as wide as asked (slider tracks and fills).
    void DrawPill(const Rect& rect, Color color, float alpha);

    // Everything drawn until the matching pop is scaled by `factor` around `pivot` (canvas).
    void PushScale(Vec2 pivot, float factor);
    void PopScale();
    // Clips what follows to `rect` (canvas) within the current clip. False, with nothing
    // pushed, when no pixel of it is visible.
    bool PushClip(const Rect& rect);
    void PopClip();

    // Part of a picture made at its own size (a pop layer), `source` copied to `target` of the
    // same size; `solid` is its opaque box, from the source's corner.
    void DrawExact(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect& source,
                   const SDL_Rect& target, const SDL_Rect& solid, float alpha) {
        CopyExact(texture, serial, target.x, target.y, target.w, target.h, Color::White(), alpha,
                  solid, &source);
    }

    SDL_FRect ToPixels(const Rect& rect) const;
    // Canvas units to pixels before any pushed scale.
    float PixelsPerUnit() const { return scaleY_; }
    // The product of the pushed scales.
    float CurrentScale() const { return transforms_.back().factor; }
    // Whether a pixel rectangle can touch the current clip.
    bool MayShow(const SDL_FRect& pixels, float rotationDegrees) const;

    SpriteCache& Sprites() { return sprites_; }
    void ClearFits() { fits_.Clear(); }
    TextTextures& Texts() { return texts_; }

  private:
    struct Transform {
        float factor = 1.0f;  // canvas point p -> p * factor + offset
        Vec2 offset{};
    };
    void Copy(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect* source,
              const SDL_FRect& target, float rotationDegrees, Color tint, float alpha,
              bool opaque = false);
    // A copy at the texture's own size to whole pixels at (x, y); `solid` is the box of the
    // texture that is fully opaque (empty: none).
    void CopyExact(SDL_Texture* texture, std::uint64_t serial, int x, int y, int w, int h,
                   Color tint, float alpha, const SDL_Rect& solid,
                   const SDL_Rect* source = nullptr);
    bool Steady() const { return !moving_ && CurrentScale() == 1.0f; }

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextTextures& texts_;
    Rect viewport_{};
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    std::vector<Transform> transforms_;
    std::vector<SDL_Rect> clips_;
    text::FitCache fits_;
    std::vector<DrawOp> ops_;
    bool moving_ = false;
    Sprite disc_;  // the round ends of pills
};

}  // namespace ww::render
