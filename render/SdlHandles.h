/*
 * Ties SDL textures, renderers and windows to unique_ptr, each deleter calling SDL's matching
 * destroy function when the owner lets go.
 */
#pragma once

// Owning handles for the SDL objects the drawing side keeps.

#include <SDL.h>

#include <memory>

#include "render/text/SurfaceOps.h"

namespace ww::render {

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// SDL_DestroyRenderer also frees the renderer's textures, so a TexturePtr made from it must be
// reset first.
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

using text::SurfacePtr;

}  // namespace ww::render
