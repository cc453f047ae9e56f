#pragma once

// One texture copy of a frame, as the painter asks for it: the frame's draw list is made of
// these, so that two frames can be compared and only what changed drawn again.

#include <SDL.h>

#include <cstdint>

namespace ww::render {

struct DrawOp {
    SDL_Texture* texture = nullptr;
    // Which picture the texture holds: a freed texture's address can come back for another.
    std::uint64_t serial = 0;
    SDL_Rect source{0, 0, 0, 0};  // w == 0: the whole texture
    SDL_FRect target{};
    // Whole pixels at the texture's own size: a plain copy that clips exactly.
    bool exact = false;
    float rotation = 0.0f;  // degrees clockwise around the target's centre
    SDL_Color mod{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect clip{0, 0, 0, 0};
    SDL_Rect bounds{0, 0, 0, 0};  // the pixels it can touch, inside the clip
    std::uint64_t hash = 0;       // of everything above but the texture's address
    // Pixels it covers fully opaque, inside the clip (exact copies at full alpha): what was drawn
    // before it there cannot show.
    SDL_Rect solid{0, 0, 0, 0};
};

// The hash of an op's fields, set once it is complete.
std::uint64_t HashOp(const DrawOp& op);

}  // namespace ww::render
