#pragma once

// Textures whose pixels the frame composer can read, so that it can copy them into the window
// itself. SDL's software renderer keeps a texture's pixels in plain memory; a streaming texture
// hands them out when locked. Its own copy routine blends one pixel at a time, and costs more
// per copy than most of the figure parts it copies.

#include <SDL.h>

#include <cstdint>

namespace ww::render {

// Whether textures made by MakeTexture on this renderer can be read back (the software
// renderer, checked once by reading a texture back).
bool TexturesReadable(SDL_Renderer* renderer);

// Like SDL_CreateTextureFromSurface; on a renderer whose textures can be read, the texture is
// an ARGB8888 streaming one. Null on failure (SDL_GetError says why).
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

// A readable texture's pixels while it is locked.
class TexturePixels {
  public:
    // Locks `texture` when it is a readable ARGB8888 streaming one; otherwise Ok() is false.
    explicit TexturePixels(SDL_Texture* texture);
    ~TexturePixels();
    TexturePixels(const TexturePixels&) = delete;
    TexturePixels& operator=(const TexturePixels&) = delete;

    bool Ok() const { return pixels_ != nullptr; }
    const std::uint32_t* Pixels() const { return pixels_; }
    int Pitch() const { return pitch_; }  // in pixels
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    SDL_Texture* texture_;
    const std::uint32_t* pixels_ = nullptr;
    int pitch_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ww::render
