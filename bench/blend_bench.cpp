// What one picture copy costs per pixel: the frame composer's own kernels against SDL's
// blitter, for a 128 x 128 figure-like picture (a third transparent, a third opaque, a third in
// between, in runs as a figure's outline makes them) drawn onto a window-sized surface.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "render/PixelBlend.h"

namespace {

using namespace ww::render;

constexpr int kSide = 128;

std::vector<std::uint32_t> FigurePicture() {
    std::vector<std::uint32_t> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        // The outline wanders from row to row: a transparent margin, a soft edge, a solid body.
        const int margin = 20 + (y * 7) % 23;
        const int edge = margin + 14 + (y * 5) % 17;
        const int body = kSide - 2 * margin;
        for (int x = 0; x < kSide; ++x) {
            const int from = x < kSide / 2 ? x : kSide - 1 - x;
            const std::uint32_t colour = 0x00F0A040u + static_cast<std::uint32_t>(x + y);
            std::uint32_t alpha = 0;
            if (from >= edge && body > 0) {
                alpha = 255;
            } else if (from >= margin) {
                alpha = 1 + static_cast<std::uint32_t>(254 * (from - margin) / (edge - margin));
            }
            pixels[static_cast<std::size_t>(y * kSide + x)] = alpha << 24 | colour;
        }
    }
    return pixels;
}

const SDL_Color kMods[] = {{255, 255, 255, 255}, {255, 255, 255, 160}};

void PerPixel(benchmark::State& state) {
    state.counters["per_pixel"] = benchmark::Counter(
        kSide * kSide, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Arguments: the modulation (0 white, 1 alpha 160), the kernel's instruction set.
void BM_BlendPixels(benchmark::State& state) {
    const SDL_Color mod = kMods[state.range(0)];
    const auto path = static_cast<PixelPath>(state.range(1));
    if (!PixelPathRuns(path)) {
        state.SkipWithError("this machine does not run that instruction set");
        return;
    }
    const std::vector<std::uint32_t> picture = FigurePicture();
    constexpr int kPitch = 1000;
    std::vector<std::uint32_t> window(kPitch * (kSide + 8), 0xFF336699u);
    for (auto _ : state) {
        BlendPixelsOn(path, window.data() + 4 * kPitch + 13, kPitch, picture.data(), kSide, kSide,
                      kSide, mod);
        benchmark::ClobberMemory();
    }
    PerPixel(state);
}
BENCHMARK(BM_BlendPixels)->ArgsProduct({{0, 1}, {0, 1, 2}});

void BM_SdlBlit(benchmark::State& state) {
    const SDL_Color mod = kMods[state.range(0)];
    std::vector<std::uint32_t> picture = FigurePicture();
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kSide, kSide, 32,
                                                          kSide * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* window =
        SDL_CreateRGBSurfaceWithFormat(0, 1000, kSide + 8, 32, static_cast<Uint32>(state.range(1)));
    SDL_FillRect(window, nullptr, 0xFF336699u);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(src, mod.a);
    for (auto _ : state) {
        SDL_Rect at{13, 4, kSide, kSide};
        SDL_BlitSurface(src, nullptr, window, &at);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(window);
    SDL_FreeSurface(src);
    PerPixel(state);
}
BENCHMARK(BM_SdlBlit)->ArgsProduct({{0, 1}, {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}});

}  // namespace
