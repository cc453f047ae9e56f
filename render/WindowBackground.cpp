#include "render/WindowBackground.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>

namespace ww::render {

namespace {

// One channel placed under a visual's mask (0x00FF0000 for red on the usual 24-bit visual).
unsigned long Place(float channel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const unsigned long top = mask >> shift;
    const double value = std::clamp(channel, 0.0f, 1.0f) * static_cast<double>(top);
    return (static_cast<unsigned long>(std::lround(value)) & top) << shift;
}

}  // namespace

bool SetWindowBackground(SDL_Window* window, Color colour) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    ::Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, xwindow, &attributes) == 0 || attributes.visual == nullptr)
        return false;
    const Visual* visual = attributes.visual;
    // Only where a pixel is its colour: on a palette visual the value would be an index.
    if (visual->c_class != TrueColor && visual->c_class != DirectColor) return false;
    const unsigned long pixel = Place(colour.r, visual->red_mask) |
                                Place(colour.g, visual->green_mask) |
                                Place(colour.b, visual->blue_mask);
    XSetWindowBackground(display, xwindow, pixel);
    return true;
}

}  // namespace ww::render
