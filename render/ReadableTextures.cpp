/*
 * Makes textures whose pixels can be read back later, and gives scoped read access to them.
 * TexturesReadable tests the software renderer with a small probe texture and remembers the
 * answer. MakeTexture uses that answer to choose between an ARGB8888 streaming texture and SDL's
 * ordinary kind. TexturePixels accepts just the former, and holds the lock for as long as it
 * lives.
 */
#include "render/ReadableTextures.h"

#include <cstring>

#include "render/SdlHandles.h"

namespace ww::render {

namespace {

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
           info.name != nullptr && std::strcmp(info.name, "software") == 0;
}

// Reading a streaming texture back is what SDL's software renderer gives, not what SDL
// promises: a texture written and locked again must give back what was written.
bool ReadsBack(SDL_Renderer* renderer) {
    TexturePtr probe(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 3, 2));
    if (!probe) return false;
    // The values differ in every pixel and the probe has two rows, so a wrong row offset shows up
    // as well as lost or altered alpha.
    const std::uint32_t written[6] = {0x80112233u, 0xFF445566u, 0x00778899u,
                                      0x12345678u, 0xFEDCBA98u, 0x7F00FF00u};
    if (SDL_UpdateTexture(probe.get(), nullptr, written, 3 * 4) != 0) return false;
    // Declared after the probe, so it unlocks the texture before the probe is destroyed.
    const TexturePixels read(probe.get());
    if (!read.Ok()) return false;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (read.Pixels()[y * read.Pitch() + x] != written[y * 3 + x]) return false;
        }
    }
    return true;
}

}  // namespace

bool TexturesReadable(SDL_Renderer* renderer) {
    // Must come before the static below: another kind of renderer asking first would otherwise
    // settle the answer for the whole run.
    if (!IsSoftware(renderer)) return false;
    // A property of the SDL in use, the same for every software renderer of the run.
    static const bool readable = ReadsBack(renderer);
    return readable;
}

// The surface stays the caller's, and so does the returned texture to destroy.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (surface == nullptr) return nullptr;
    if (!TexturesReadable(renderer)) return SDL_CreateTextureFromSurface(renderer, surface);
    // Lives at function level because surface may point into it until the upload is done.
    SurfacePtr converted;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return nullptr;
        surface = converted.get();
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (texture == nullptr) return nullptr;
    // Some surfaces, such as RLE ones, have valid pixels only while locked. The result is kept so
    // that only a lock taken here is undone.
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    const int updated = SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
    if (locked) SDL_UnlockSurface(surface);
    if (updated != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

TexturePixels::TexturePixels(SDL_Texture* texture) : texture_(texture) {
    Uint32 format = 0;
    int access = 0;
    // The query fills in width and height even when the format or access is then refused, so a
    // non-zero size does not mean readable pixels; Ok() does.
    if (texture == nullptr || SDL_QueryTexture(texture, &format, &access, &width_, &height_) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) {
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    if (pixels == nullptr || pitch % 4 != 0) {
        // The destructor unlocks only when pixels_ is set, so a lock given up here must be undone
        // at once.
        SDL_UnlockTexture(texture);
        return;
    }
    pixels_ = static_cast<const std::uint32_t*>(pixels);
    pitch_ = pitch / 4;
}

// The texture must still exist at this point, and pointers from Pixels() end with the lock.
TexturePixels::~TexturePixels() {
    if (pixels_ != nullptr) SDL_UnlockTexture(texture_);
}

}  // namespace ww::render
