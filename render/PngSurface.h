#pragma once

// PNG files as SDL surfaces (ARGB8888), through the game's own PNG codec.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "render/text/SurfaceOps.h"

namespace ww::render {

// nullptr with `error` set when the bytes or the file are no PNG the game decodes.
text::SurfacePtr DecodePngSurface(std::span<const std::uint8_t> bytes, std::string* error);
text::SurfacePtr LoadPngSurface(const std::filesystem::path& file, std::string* error);
// Any surface format; it is converted to ARGB8888 on the way.
bool SavePngSurface(SDL_Surface* surface, const std::filesystem::path& file, std::string* error);

}  // namespace ww::render
