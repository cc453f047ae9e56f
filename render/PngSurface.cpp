/*
 * Moves pictures between the PNG codec's pixels and SDL surfaces: both loaders pass the codec's
 * optional result to one helper that copies it into a new ARGB8888 surface, and saving goes
 * through an ARGB8888 view of the surface to the codec's writer.
 */
#include "render/PngSurface.h"

#include <cstring>
#include <optional>

#include "platform/PngCodec.h"

namespace ww::render {

namespace {

text::SurfacePtr SurfaceOf(const std::optional<image::Pixels>& pixels, std::string* error) {
    // `error` is left alone here, as the decoder was given the same pointer.
    if (!pixels) return nullptr;
    text::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, pixels->width, pixels->height, 32,
                                                            SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        if (error != nullptr) *error = std::string("no memory for the picture: ") + SDL_GetError();
        return nullptr;
    }
    // Copied row by row because SDL may pad its rows: `pitch` counts bytes and can exceed width *
    // 4, while the codec's rows are packed, so at width 3 row 2 starts at argb[6].
    const std::size_t row = static_cast<std::size_t>(pixels->width) * 4;
    for (int y = 0; y < pixels->height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    pixels->argb.data() + static_cast<std::size_t>(y) * pixels->width, row);
    }
    return surface;
}

}  // namespace

text::SurfacePtr DecodePngSurface(std::span<const std::uint8_t> bytes, std::string* error) {
    return SurfaceOf(image::DecodePng(bytes, error), error);
}

text::SurfacePtr LoadPngSurface(const std::filesystem::path& file, std::string* error) {
    return SurfaceOf(image::ReadPngFile(file, error), error);
}

bool SavePngSurface(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
    if (surface == nullptr) {
        if (error != nullptr) *error = "no picture to write";
        return false;
    }
    text::SurfacePtr converted;
    SDL_Surface* argb = text::AsArgb8888(surface, converted);
    if (argb == nullptr) {
        if (error != nullptr) *error = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    // Remembers whether this call took the lock, so that the unlock after writing matches it.
    const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
    const bool written = image::WritePngFile(file, static_cast<const std::uint32_t*>(argb->pixels),
                                             argb->w, argb->h, argb->pitch, error);
    if (locked) SDL_UnlockSurface(argb);
    return written;
}

}  // namespace ww::render
