#pragma once

// Where the game is drawn: a desktop window, or an offscreen software surface for the headless
// driver, screenshots and tests (no display, no video driver needed). Both draw the same way.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "render/CanvasRenderer.h"
#include "render/PointerInput.h"
#include "render/SdlHandles.h"
#include "render/text/Fonts.h"
#include "render/text/TextRenderer.h"

namespace ww {
class Scene;
}

namespace ww::render {

// Which renderer draws the window. Automatic takes the GPU only where OpenGL runs on real
// hardware: on a software GL driver, SDL's own software renderer is several times cheaper.
enum class RendererChoice { Automatic, Software, Gpu };

class Display {
  public:
    static constexpr int kWindowWidth = 600;
    static constexpr int kWindowHeight = 960;

    // A resizable window titled "Whisker Words", 600 x 960, without vsync. It is shown by
    // ShowColour or the first Draw, so nobody sees it black. nullptr with `error` set when there is
    // no display, no renderer or a font is missing (the message names the package to install).
    static std::unique_ptr<Display> OpenWindow(RendererChoice choice, std::string* error);
    static std::unique_ptr<Display> OpenWindow(std::string* error) {
        return OpenWindow(RendererChoice::Automatic, error);
    }
    // A widthPx x heightPx software surface.
    static std::unique_ptr<Display> OpenOffscreen(int widthPx, int heightPx, std::string* error);

    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Draws the scene and shows it (the first call also shows the window).
    void Draw(Scene& scene);
    // Shows the window at once with what the game's first frame will show before anything is
    // loaded: `colour` over the camera's viewport, black bands around it. Nothing offscreen.
    void ShowColour(Color colour);
    // The frame last drawn, as a PNG.
    bool SaveScreenshot(const std::filesystem::path& png, std::string* error);
    // The frame last drawn, ARGB8888 row by row (alpha always 255).
    bool ReadPixels(std::vector<std::uint32_t>* argb, std::string* error);

    // Handles the waiting window, pointer and key events; false once the player closed the
    // window or the system asked the game to quit.
    bool PumpEvents(Scene& scene);
    // Sleeps until an event waits (it stays for PumpEvents) or `seconds` have passed.
    void WaitForEvent(double seconds);
    // The window's icon from a PNG (nothing offscreen); a missing file is logged and ignored.
    void SetIcon(const std::filesystem::path& png);
    // The hit test and press of a click at a canvas point (the driver's "tap X Y").
    void Tap(Scene& scene, Vec2 canvasPoint);
    // The mouse resting at a canvas point with no button down (the driver's "hover X Y").
    void Hover(Scene& scene, Vec2 canvasPoint);

    bool IsWindow() const { return window_ != nullptr; }
    SDL_Window* Window() const { return window_.get(); }  // nullptr offscreen
    int WidthPx() const { return width_; }
    int HeightPx() const { return height_; }
    const char* RendererName() const;
    bool IsGpu() const { return frame_ != nullptr; }
    CanvasRenderer& Canvas() { return *canvas_; }

  private:
    Display() = default;
    bool StartText(std::string* error);
    // Takes the target's size, tells the camera and (window) remakes the frame texture.
    void TakeSize();
    // Window point (SDL event coordinates) to canvas units.
    Vec2 WindowToCanvas(float x, float y) const;
    void HandlePointer(Scene& scene, const SDL_Event& event);

    // Shows the last frame drawn: all of it, or the rectangles it changed.
    void Present(bool whole);

    bool videoStarted_ = false;
    WindowPtr window_;
    bool shown_ = false;
    bool ownCopies_ = false;          // the canvas writes its copies into the target's pixels
    SDL_Surface* surface_ = nullptr;  // offscreen target
    RendererPtr renderer_;
    // On the GPU the window draws into this texture and copies it to the screen, so the last
    // frame can still be read back after it was shown. The software renderer draws straight
    // into the window's own surface, which keeps the frame.
    TexturePtr frame_;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<text::Fonts> fonts_;
    std::unique_ptr<text::TextRenderer> text_;
    std::unique_ptr<CanvasRenderer> canvas_;
    PointerInput pointer_;
    std::int64_t fingerId_ = -1;  // the finger that moves the pointer, -1 for none
    bool fingerDown_ = false;
};

}  // namespace ww::render
