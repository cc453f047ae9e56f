#pragma once

#include <SDL.h>

namespace ww::render {

// A box of fully opaque pixels in an ARGB8888 surface, found around the centre: the opaque run
// through the centre row and column, shrunk evenly from every side until no pixel in it lets
// anything through (the corners of a rounded box, the rim of a disc). The whole surface when
// every pixel is opaque; empty when the centre is not, or the surface is too small for what it
// hides to matter. Drawn at its own size, a picture hides whatever lies beneath this box.
// Without `search`, only a surface opaque throughout gets a box.
SDL_Rect OpaqueBox(SDL_Surface& surface, bool search = true);

}  // namespace ww::render
