#include "render/Display.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "render/ComposeCache.h"
#include "render/PngSurface.h"
#include "render/ReadableTextures.h"
#include "render/WindowBackground.h"

namespace ww::render {

namespace {

constexpr int kMaxSidePx = 16384;
constexpr int kMinWindowWidth = 200;
constexpr int kMinWindowHeight = 320;

bool IsGpuRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

}  // namespace

bool Display::StartText(std::string* error) {
    fonts_ = std::make_unique<text::Fonts>();
    std::string problem;
    if (!fonts_->Check(&problem)) {
        SetError(error, problem);
        return false;
    }
    // Every block is turned into a texture at once and kept there; the renderer's own cache
    // only has to carry a frame's worth.
    text_ = std::make_unique<text::TextRenderer>(*fonts_, 32);
    return true;
}

namespace {

// Whether this machine has a GPU that OpenGL could run on: a DRM device, or the proprietary
// NVIDIA one. Without one, OpenGL can only be a software driver.
bool HasGpuDevice() {
    std::error_code ignored;
    for (const char* device : {"/dev/dri", "/dev/nvidia0"}) {
        if (std::filesystem::exists(device, ignored)) return true;
    }
    return false;
}

// The OpenGL renderer string of a throwaway context on `window`, empty when there is none.
std::string GlRendererName(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    std::string name;
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
        if (const unsigned char* text = get(kGlRenderer))
            name = reinterpret_cast<const char*>(text);
    }
    SDL_GL_DeleteContext(context);
    return name;
}

bool IsSoftwareGl(const std::string& renderer) {
    for (const char* soft :
         {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"}) {
        if (renderer.find(soft) != std::string::npos) return true;
    }
    return renderer.empty();
}

}  // namespace

std::unique_ptr<Display> Display::OpenWindow(RendererChoice choice, std::string* error) {
    std::unique_ptr<Display> display(new Display());
    if (!display->StartText(error)) return nullptr;
    UseComposeCache();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The software renderer writes into the window's own pixels, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SetError(error, std::string("no display to open a window on: ") + SDL_GetError());
        return nullptr;
    }
    display->videoStarted_ = true;
    // SDL falls back to drivers that show nothing when there is no display; a window nobody sees
    // would run for ever. Those drivers serve only when asked for by name (tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        !(asked && driver == asked)) {
        SetError(error, "no display to open the window on (SDL found only its \"" + driver +
                            "\" driver); start the game from a desktop session, or play a "
                            "script without a window with --headless");
        return nullptr;
    }
    // Asking OpenGL costs a driver load, so only where there is a GPU to find.
    const bool tryGpu =
        choice == RendererChoice::Gpu || (choice == RendererChoice::Automatic && HasGpuDevice());
    // A window made for OpenGL from the start: SDL would otherwise make it again for the GPU
    // renderer.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                         (tryGpu ? Uint32{SDL_WINDOW_OPENGL} : Uint32{0});
    display->window_.reset(SDL_CreateWindow("Whisker Words", SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                                            flags));
    if (!display->window_ && tryGpu && choice == RendererChoice::Automatic) {
        display->window_.reset(SDL_CreateWindow("Whisker Words", SDL_WINDOWPOS_CENTERED,
                                                SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                                                flags & ~SDL_WINDOW_OPENGL));
    }
    if (!display->window_) {
        SetError(error, std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = display->window_.get();
    SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
    bool gpu = choice == RendererChoice::Gpu;
    if (choice == RendererChoice::Automatic && (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
        const std::string gl = GlRendererName(window);
        gpu = !IsSoftwareGl(gl);
        log::Info("OpenGL renderer \"" + gl + "\": drawing " +
                  (gpu ? "on the GPU" : "in software"));
    }
    std::string gpuError;
    if (gpu) {
        display->renderer_.reset(
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
        if (!display->renderer_) {
            gpuError = SDL_GetError();
            log::Info("no GPU renderer (" + gpuError + "), drawing in software");
        }
    }
    if (!display->renderer_) {
        display->renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
        if (!display->renderer_) {
            SetError(error, "no renderer for the window (" +
                                (gpuError.empty() ? std::string() : "GPU: " + gpuError + "; ") +
                                "software: " + SDL_GetError() + ")");
            return nullptr;
        }
    }
    display->canvas_ = std::make_unique<CanvasRenderer>(display->renderer_.get(), *display->text_);
    display->ownCopies_ = TexturesReadable(display->renderer_.get());
    display->TakeSize();
    services::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    return display;
}

std::unique_ptr<Display> Display::OpenOffscreen(int widthPx, int heightPx, std::string* error) {
    if (widthPx <= 0 || heightPx <= 0 || widthPx > kMaxSidePx || heightPx > kMaxSidePx) {
        SetError(error, "an offscreen screen of " + std::to_string(widthPx) + " x " +
                            std::to_string(heightPx) + " pixels cannot be made (1 to " +
                            std::to_string(kMaxSidePx) + " a side)");
        return nullptr;
    }
    std::unique_ptr<Display> display(new Display());
    if (!display->StartText(error)) return nullptr;
    display->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_ARGB8888);
    if (display->surface_ == nullptr) {
        SetError(error, std::string("no memory for the offscreen screen: ") + SDL_GetError());
        return nullptr;
    }
    display->renderer_.reset(SDL_CreateSoftwareRenderer(display->surface_));
    if (!display->renderer_) {
        SetError(error, std::string("no software renderer: ") + SDL_GetError());
        return nullptr;
    }
    display->canvas_ = std::make_unique<CanvasRenderer>(display->renderer_.get(), *display->text_);
    display->ownCopies_ = TexturesReadable(display->renderer_.get());
    display->TakeSize();
    return display;
}

Display::~Display() {
    // Textures before their renderer, the renderer before its target.
    canvas_.reset();
    text_.reset();
    fonts_.reset();
    frame_.reset();
    renderer_.reset();
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (window_) {
        services::SetUrlOpener({});
        window_.reset();
    }
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* Display::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_.get(), &info) != 0) return "none";
    return info.name;
}

void Display::TakeSize() {
    int w = 0, h = 0;
    if (surface_ != nullptr) {
        w = surface_->w;
        h = surface_->h;
    } else if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) {
        return;
    }
    if (window_ && IsGpuRenderer(renderer_.get()) && (!frame_ || w != width_ || h != height_)) {
        frame_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, w, h));
        if (frame_) {
            SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
        } else {
            log::Once(std::string("no frame texture, screenshots of the window may be blank: ") +
                      SDL_GetError());
        }
    }
    const bool first = width_ == 0;
    width_ = w;
    height_ = h;
    if (first) {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        if (frame_) SDL_SetRenderTarget(renderer_.get(), frame_.get());
        SDL_RenderClear(renderer_.get());
        if (frame_) SDL_SetRenderTarget(renderer_.get(), nullptr);
    }
    // A window's pixels do not outlive a change of its size, even to the same size.
    if (window_) canvas_->Composer().Invalidate();
    camera::SetScreenSize(w, h);
}

void Display::Draw(Scene& scene) {
    // The camera may have been told another size (a test, a second display): this one counts.
    if (camera::ScreenWidth() != width_ || camera::ScreenHeight() != height_) {
        camera::SetScreenSize(width_, height_);
    }
    SDL_Renderer* renderer = renderer_.get();
    if (frame_) SDL_SetRenderTarget(renderer, frame_.get());
    // In software the canvas writes most copies into the target's pixels itself.
    if (!frame_ && ownCopies_) {
        canvas_->Composer().SetDirectTarget(
            surface_ != nullptr ? surface_ : SDL_GetWindowSurface(window_.get()));
    }
    canvas_->Draw(scene, width_, height_);
    if (frame_) SDL_SetRenderTarget(renderer, nullptr);
    if (!window_) {
        SDL_RenderFlush(renderer);
        return;
    }
    // Nothing changed, nothing to show.
    if (shown_ && canvas_->Damage().empty()) return;
    Present(!shown_);
}

void Display::ShowColour(Color colour) {
    if (!window_ || shown_) return;
    // The viewport's edges rounded as the canvas rounds them, so the first real frame matches.
    const Rect v = camera::ViewportPixels();
    const int left = static_cast<int>(std::lround(v.x));
    const int top = static_cast<int>(std::lround(v.y));
    const int right = static_cast<int>(std::lround(v.x + v.w));
    const int bottom = static_cast<int>(std::lround(v.y + v.h));
    // Without bands the window system can paint the colour itself as the window appears, which
    // saves writing and sending every pixel once before anything is loaded.
    if (left <= 0 && top <= 0 && right >= width_ && bottom >= height_ &&
        SetWindowBackground(window_.get(), colour)) {
        shown_ = true;
        SDL_ShowWindow(window_.get());
        canvas_->Composer().Invalidate();
        return;
    }
    SDL_Renderer* renderer = renderer_.get();
    if (frame_) SDL_SetRenderTarget(renderer, frame_.get());
    // Each pixel written once: the window's memory is touched here for the first time.
    const SDL_Rect bands[] = {{0, 0, width_, top},
                              {0, bottom, width_, height_ - bottom},
                              {0, top, left, bottom - top},
                              {right, top, width_ - right, bottom - top}};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (const SDL_Rect& band : bands) {
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer, &band);
    }
    auto channel = [](float c) {
        return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    const SDL_Rect fill{left, top, right - left, bottom - top};
    SDL_SetRenderDrawColor(renderer, channel(colour.r), channel(colour.g), channel(colour.b), 255);
    SDL_RenderFillRect(renderer, &fill);
    if (frame_) SDL_SetRenderTarget(renderer, nullptr);
    Present(true);
    // The canvas has not drawn yet: its first frame goes out whole, whatever it finds changed.
    canvas_->Composer().Invalidate();
}

void Display::Present(bool whole) {
    SDL_Renderer* renderer = renderer_.get();
    if (!shown_) {
        // Shown only now, with a picture to show. SDL waits for the window to be mapped, so
        // what is presented next reaches the screen.
        shown_ = true;
        SDL_ShowWindow(window_.get());
    }
    if (frame_) {
        SDL_RenderCopy(renderer, frame_.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer);
        return;
    }
    // The software renderer draws into the window's own pixels: only the changed rectangles
    // go to the screen.
    SDL_RenderFlush(renderer);
    const std::vector<SDL_Rect>& damage = canvas_->Damage();
    if (whole || damage.empty()) {
        SDL_UpdateWindowSurface(window_.get());
    } else {
        SDL_UpdateWindowSurfaceRects(window_.get(), damage.data(), static_cast<int>(damage.size()));
    }
}

bool Display::ReadPixels(std::vector<std::uint32_t>* argb, std::string* error) {
    if (argb == nullptr) return false;
    argb->assign(static_cast<std::size_t>(width_) * height_, 0);
    SDL_Renderer* renderer = renderer_.get();
    if (frame_) SDL_SetRenderTarget(renderer, frame_.get());
    const int read =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb->data(), width_ * 4);
    if (frame_) SDL_SetRenderTarget(renderer, nullptr);
    if (read != 0) {
        SetError(error, std::string("cannot read the screen back: ") + SDL_GetError());
        return false;
    }
    for (std::uint32_t& pixel : *argb) pixel |= 0xFF000000u;
    return true;
}

bool Display::SaveScreenshot(const std::filesystem::path& png, std::string* error) {
    std::vector<std::uint32_t> pixels;
    if (!ReadPixels(&pixels, error)) return false;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width_, height_, 32,
                                                          width_ * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        SetError(error, std::string("no memory for the screenshot: ") + SDL_GetError());
        return false;
    }
    return SavePngSurface(surface.get(), png, error);
}

Vec2 Display::WindowToCanvas(float x, float y) const {
    float px = x, py = y;
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_.get(), &w, &h);
        // On a high-density screen the renderer has more pixels than the window has points.
        if (w > 0 && h > 0) {
            px = x * static_cast<float>(width_) / static_cast<float>(w);
            py = y * static_cast<float>(height_) / static_cast<float>(h);
        }
    }
    return camera::ScreenToCanvas({px, py});
}

void Display::HandlePointer(Scene& scene, const SDL_Event& event) {
    Node& root = scene.Root();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches come as finger events; SDL's mouse copies of them are ignored.
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT || fingerDown_) return;
            const Vec2 point = WindowToCanvas(static_cast<float>(b.x), static_cast<float>(b.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                pointer_.Press(root, point, b.timestamp);
            } else {
                pointer_.Release(root, point, b.timestamp);
                pointer_.Hover(root, point);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID || fingerDown_) return;
            const Vec2 point = WindowToCanvas(static_cast<float>(m.x), static_cast<float>(m.y));
            if (pointer_.IsDown()) {
                pointer_.Move(root, point, m.timestamp);
            } else {
                pointer_.Hover(root, point);
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& w = event.wheel;
            if (w.which == SDL_TOUCH_MOUSEID) return;
            float notches = w.preciseY;
            if (w.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            const Vec2 point =
                WindowToCanvas(static_cast<float>(w.mouseX), static_cast<float>(w.mouseY));
            PointerInput::Wheel(root, point, notches);
            // The list moved under the mouse.
            if (!pointer_.IsDown()) pointer_.Hover(root, point);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            const Vec2 point = camera::ScreenToCanvas(
                {f.x * static_cast<float>(width_), f.y * static_cast<float>(height_)});
            if (event.type == SDL_FINGERDOWN) {
                // One finger steers; a second one, or a finger while the mouse is down, waits.
                if (pointer_.IsDown()) return;
                pointer_.EndHover(root);
                fingerDown_ = true;
                fingerId_ = f.fingerId;
                pointer_.Press(root, point, f.timestamp);
                return;
            }
            if (!fingerDown_ || f.fingerId != fingerId_) return;
            if (event.type == SDL_FINGERMOTION) {
                pointer_.Move(root, point, f.timestamp);
            } else {
                pointer_.Release(root, point, f.timestamp);
                fingerDown_ = false;
                fingerId_ = -1;
            }
            return;
        }
        default:
            return;
    }
}

bool Display::PumpEvents(Scene& scene) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) > 0) {
        switch (event.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) running = false;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) TakeSize();
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED && shown_) Present(true);
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointer_.EndHover(scene.Root());
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                canvas_->ClearCaches();  // also draws the next frame whole
                frame_.reset();
                TakeSize();
                break;
            case SDL_KEYDOWN: {
                if (event.key.repeat != 0) break;
                const SDL_Keycode sym = event.key.keysym.sym;
                // Shift+Tab steps the focus back; no other key needs its modifiers.
                const bool shiftTab = sym == SDLK_TAB && (event.key.keysym.mod & KMOD_SHIFT);
                input::PressKey(shiftTab ? std::string("Shift+Tab") : SDL_GetKeyName(sym));
                break;
            }
            case SDL_TEXTINPUT:
                input::TypeText(event.text.text);
                break;
            default:
                HandlePointer(scene, event);
                break;
        }
    }
    pointer_.FollowScene(scene);
    return running;
}

void Display::WaitForEvent(double seconds) {
    if (!videoStarted_ || !(seconds > 0.0)) return;
    const int ms = static_cast<int>(std::min(seconds, 3600.0) * 1000.0);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void Display::Tap(Scene& scene, Vec2 canvasPoint) {
    PointerInput::Tap(scene.Root(), canvasPoint);
}

void Display::Hover(Scene& scene, Vec2 canvasPoint) {
    pointer_.Hover(scene.Root(), canvasPoint);
}

void Display::SetIcon(const std::filesystem::path& png) {
    if (!window_) return;
    std::string why;
    const SurfacePtr icon = LoadPngSurface(png, &why);
    if (!icon) {
        log::Warn("no window icon: " + png.string() + " (" + why + ")");
        return;
    }
    SDL_SetWindowIcon(window_.get(), icon.get());
}

}  // namespace ww::render
