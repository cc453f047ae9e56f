#pragma once

// The window system paints a window's background itself the moment the window is mapped, before
// the program has drawn a pixel: with the start colour as background, the window appears in it
// at once, and resizing shows that colour rather than garbage until the next frame.

#include <SDL.h>

#include "platform/Geometry.h"

namespace ww::render {

// Sets `colour` as the background the window system paints; false where it has no such thing
// (only X11 does here), and then nothing changed.
bool SetWindowBackground(SDL_Window* window, Color colour);

}  // namespace ww::render
