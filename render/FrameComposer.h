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

    // The next frame's target as plain pixels (the software renderer's window or offscreen
    // surface, ARGB8888 or RGB888): copies at their own size from readable textures
    // (render/ReadableTextures.h) are then written into it directly, far cheaper than SDL's.
    // Null, or any other target: SDL draws everything. Good for one frame.
    void SetDirectTarget(SDL_Surface* target);
    // Off: SDL makes every copy even where a direct target is given (a test comparing the two).
    void SetOwnCopies(bool own) { ownCopies_ = own; }

  private:
    void FindDamage(const std::vector<DrawOp>& ops);
    // Adds a changed rectangle, joined with those it overlaps or nearly touches.
    void AddDamage(SDL_Rect r);
    void Copy(SDL_Renderer* renderer, const DrawOp& op, const SDL_Rect& clip, SDL_BlendMode blend);
    // Copies into the direct target; false when SDL must draw it.
    bool CopyDirect(SDL_Renderer* renderer, const DrawOp& op, const SDL_Rect& clip,
                    SDL_BlendMode blend);
    // Black where no op covers the area.
    void Clear(SDL_Renderer* renderer, const SDL_Rect& area);

    static constexpr std::size_t kNone = ~std::size_t{0};
    struct HashSlot {
        std::uint64_t hash = 0;
        std::size_t first = kNone;  // into last_; kNone: an empty slot
    };
    // Last frame's ops by hash, for an op that is not simply last frame's next one.
    void IndexLast();
    // The earliest of last frame's ops from `after` on that is the same as `op`, or kNone.
    std::size_t FindInLast(const DrawOp& op, std::size_t after);

    std::vector<DrawOp> last_;
    std::vector<SDL_Rect> damage_;
    std::size_t lastGrown_ = 0;  // the damage rectangle last added or grown
    std::vector<unsigned char> matched_;
    std::vector<HashSlot> slots_;
    std::vector<std::size_t> chain_;  // per op of last_: the next with its hash, or kNone
    bool indexed_ = false;
    struct Edges {
        int left, top, right, bottom;
    };
    std::vector<Edges> reach_;        // per op: its box's edges
    std::vector<std::size_t> drawn_;  // the ops a rectangle draws
    std::vector<SDL_Rect> covers_;
    std::vector<std::size_t> above_;  // per drawn op: how many of covers_ lie above it
    std::vector<SDL_Rect> pieces_;
    std::vector<SDL_Rect> rims_;
    int width_ = 0;
    int height_ = 0;
    SDL_Surface* direct_ = nullptr;
    bool ownCopies_ = true;
    bool sdlPending_ = false;  // SDL has copies queued that are not yet in the pixels
    bool valid_ = false;
    bool retained_ = true;
    bool hiding_ = true;
};

}  // namespace ww::render
