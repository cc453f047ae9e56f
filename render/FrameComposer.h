#pragma once

// Retained drawing: the frame's draw list is compared with the last one, and only the
// rectangles where they differ are cleared and drawn again, each op clipped to them. A still
// screen draws nothing and has nothing to present.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "render/DrawOp.h"

namespace ww::render {

class FrameComposer {
  public:
    // Draws `ops` into the renderer's current target, widthPx x heightPx, cleared to black
    // outside what they cover. Takes the ops' storage (the vector comes back empty, ready for
    // the next frame). Returns the rectangles that were drawn: empty when nothing changed.
    const std::vector<SDL_Rect>& Compose(SDL_Renderer* renderer, std::vector<DrawOp>& ops,
                                         int widthPx, int heightPx);
    // The next frame is drawn whole (a lost target, a test comparing with the full drawing).
    void Invalidate() { valid_ = false; }
    // Every frame drawn whole, as without retained drawing.
    void SetRetained(bool retained) { retained_ = retained; }
    // Every op drawn, even where a later opaque one hides it (a test comparing the two).
    void SetHiding(bool hiding) { hiding_ = hiding; }

    const std::vector<SDL_Rect>& Damage() const { return damage_; }

  private:
    void FindDamage(const std::vector<DrawOp>& ops);
    // Adds a changed rectangle, joined with those it overlaps or nearly touches.
    void AddDamage(SDL_Rect r);

    struct HashSlot {
        std::uint64_t hash;
        std::size_t index;  // into last_
    };

    std::vector<DrawOp> last_;
    std::vector<SDL_Rect> damage_;
    std::vector<unsigned char> matched_;
    std::vector<HashSlot> byHash_;  // last_'s ops by hash, then by order
    std::vector<std::size_t> cursor_;
    std::vector<std::size_t> drawn_;  // the ops a rectangle draws
    std::vector<SDL_Rect> covers_;
    std::vector<std::size_t> above_;  // per drawn op: how many of covers_ lie above it
    std::vector<SDL_Rect> pieces_;
    std::vector<SDL_Rect> rims_;
    int width_ = 0;
    int height_ = 0;
    bool valid_ = false;
    bool retained_ = true;
    bool hiding_ = true;
};

}  // namespace ww::render
