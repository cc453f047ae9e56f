// What one frame of a popping button costs per destination pixel: the layers' own stretch on
// each instruction set against SDL_SoftStretchLinear, for a 180 x 180 button picture (a round
// body with a soft rim on a transparent ground) stretched to 0.6 and 1.05 of its size.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "render/PixelStretch.h"

namespace {

using namespace ww::render;

constexpr int kSide = 180;
const int kSizes[] = {108, 189};  // 0.6x and 1.05x

std::vector<std::uint32_t> ButtonPicture() {
    std::vector<std::uint32_t> pixels(kSide * kSide);
    constexpr int kCentre = kSide / 2, kRadius = kSide / 2 - 4;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kCentre, dy = y - kCentre;
            const int inside = kRadius * kRadius - (dx * dx + dy * dy);
            const std::uint32_t alpha = inside <= 0 ? 0 : inside >= 600 ? 255 : inside * 255 / 600;
            const std::uint32_t colour = 0x00F0A040u + static_cast<std::uint32_t>(x + y);
            pixels[static_cast<std::size_t>(y * kSide + x)] = alpha << 24 | colour;
        }
    }
    return pixels;
}

void PerPixel(benchmark::State& state, int side) {
    state.counters["per_pixel"] = benchmark::Counter(
        side * side, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Arguments: the size (0 for 0.6x, 1 for 1.05x), the instruction set.
void BM_StretchPixels(benchmark::State& state) {
    const int side = kSizes[state.range(0)];
    const auto path = static_cast<PixelPath>(state.range(1));
    if (!PixelPathRuns(path)) {
        state.SkipWithError("this machine does not run that instruction set");
        return;
    }
    const std::vector<std::uint32_t> picture = ButtonPicture();
    std::vector<std::uint32_t> step(static_cast<std::size_t>(side * side));
    for (auto _ : state) {
        StretchPixelsOn(path, step.data(), side, side, side, picture.data(), kSide, kSide, kSide);
        benchmark::ClobberMemory();
    }
    PerPixel(state, side);
}
BENCHMARK(BM_StretchPixels)->ArgsProduct({{0, 1}, {0, 1, 2}});

void BM_SdlSoftStretchLinear(benchmark::State& state) {
    const int side = kSizes[state.range(0)];
    std::vector<std::uint32_t> picture = ButtonPicture();
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kSide, kSide, 32,
                                                          kSide * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* step = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        SDL_SoftStretchLinear(src, nullptr, step, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(step);
    SDL_FreeSurface(src);
    PerPixel(state, side);
}
BENCHMARK(BM_SdlSoftStretchLinear)->DenseRange(0, 1);

}  // namespace
