#include "render/PixelStretch.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ww::render {
namespace {

// Weights of 7 bits, as SDL's: a sample between two pixels takes (128 - f) of one and f of the
// next, down the rows and then across, and the sum of both (14 bits) is rounded down once.
constexpr int kFracBits = 7;
constexpr int kOne = 1 << kFracBits;

// Where each destination pixel along one side samples the source: pixel `index` and the next,
// the next weighted `frac`. SDL steps in 16.16 fixed point from the first destination centre,
// and clamps samples before the first source centre to it and after the last to the last.
struct Sample {
    int index, frac;
};

template <typename Each>
void Place(int src, int dst, Each each) {
    const std::int64_t step = (static_cast<std::int64_t>(src) << 16) / dst;
    std::int64_t at = (step + 1) / 2 - (1 << 15);
    for (int i = 0; i < dst; ++i, at += step) {
        if (at < 0) {
            each(i, Sample{0, 0});
        } else if ((at >> 16) > src - 2) {
            each(i, src > 1 ? Sample{src - 2, kOne} : Sample{0, 0});
        } else {
            each(i, Sample{static_cast<int>(at >> 16), static_cast<int>(at >> 9) & (kOne - 1)});
        }
    }
}

// One destination row goes in two passes: its two source rows mixed into 16-bit channels
// (b, g, r, a per pixel, at most 255 * 128), then each destination pixel from two neighbours
// of that mix. `column` is a pixel's first neighbour as an offset into the mix, `weight` its
// pair of weights (128 - f in the low half, f in the high), as the wide paths multiply them;
// `paired` holds, for each pixel x, x's pair four times and then x + 2's, as AVX2 takes them.
struct Columns {
    const std::int32_t* column;
    const std::uint32_t* weight;
    const std::uint32_t* paired;
};

void MixRowsPlain(std::uint16_t* mix, const std::uint32_t* top, const std::uint32_t* bottom, int n,
                  int frac) {
    const std::uint32_t keep = static_cast<std::uint32_t>(kOne - frac);
    const std::uint32_t take = static_cast<std::uint32_t>(frac);
    for (int x = 0; x < n; ++x) {
        for (int c = 0; c < 4; ++c) {
            mix[4 * x + c] = static_cast<std::uint16_t>(((top[x] >> (8 * c)) & 255) * keep +
                                                        ((bottom[x] >> (8 * c)) & 255) * take);
        }
    }
}

void SpreadRowPlain(std::uint32_t* dst, const std::uint16_t* mix, Columns columns, int from,
                    int n) {
    for (int x = from; x < n; ++x) {
        const std::uint16_t* left = mix + columns.column[x];
        const std::uint32_t keep = columns.weight[x] & 0xFFFFu, take = columns.weight[x] >> 16;
        std::uint32_t p = 0;
        for (int c = 0; c < 4; ++c) {
            p |= ((left[c] * keep + left[c + 4] * take) >> (2 * kFracBits)) << (8 * c);
        }
        dst[x] = p;
    }
}

#if defined(__x86_64__)

void MixRowsSse2(std::uint16_t* mix, const std::uint32_t* top, const std::uint32_t* bottom, int n,
                 int frac) {
    const __m128i keep = _mm_set1_epi16(static_cast<short>(kOne - frac));
    const __m128i take = _mm_set1_epi16(static_cast<short>(frac));
    const __m128i zero = _mm_setzero_si128();
    const auto block = [&](int x) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), keep),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), take));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), keep),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), take));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mix + 4 * x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mix + 4 * x + 8), hi);
    };
    if (n < 4) return MixRowsPlain(mix, top, bottom, n, frac);
    for (int x = 0; x + 4 <= n; x += 4) block(x);
    // The last few pixels as one more step ending at the row's end, over some done already.
    if (n % 4 != 0) block(n - 4);
}

// One pixel's two neighbours, channel by channel side by side, weighted and summed.
inline __m128i SpreadOne(const std::uint16_t* mix, Columns columns, int x) {
    const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mix + columns.column[x]));
    const __m128i sides = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
    const __m128i sum = _mm_madd_epi16(sides, _mm_set1_epi32(static_cast<int>(columns.weight[x])));
    return _mm_srli_epi32(sum, 2 * kFracBits);
}

void SpreadRowSse2(std::uint32_t* dst, const std::uint16_t* mix, Columns columns, int from, int n) {
    const auto block = [&](int x) {
        const __m128i low =
            _mm_packs_epi32(SpreadOne(mix, columns, x), SpreadOne(mix, columns, x + 1));
        const __m128i high =
            _mm_packs_epi32(SpreadOne(mix, columns, x + 2), SpreadOne(mix, columns, x + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(low, high));
    };
    if (n - from < 4) return SpreadRowPlain(dst, mix, columns, from, n);
    for (int x = from; x + 4 <= n; x += 4) block(x);
    if ((n - from) % 4 != 0) block(n - 4);
}

#define WW_AVX2 __attribute__((target("avx2")))

// Eight pixels of the mix: both rows' bytes side by side into one multiply-add of 8-bit weights.
WW_AVX2 inline void MixEightAvx2(std::uint16_t* mix, const std::uint32_t* a, const std::uint32_t* b,
                                 __m256i weights, int x) {
    const __m256i up = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
    const __m256i down = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
    // Within each 128-bit half: pixels 0, 1 (and 4, 5) low, 2, 3 (and 6, 7) high.
    const __m256i low = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(up, down), weights);
    const __m256i high = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(up, down), weights);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(mix + 4 * x),
                        _mm256_permute2x128_si256(low, high, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(mix + 4 * x + 16),
                        _mm256_permute2x128_si256(low, high, 0x31));
}

// The weights are signed bytes: a whole row (weight 128, which they cannot hold) is the same row
// twice at 64 each.
WW_AVX2 void MixRowsAvx2(std::uint16_t* mix, const std::uint32_t* top, const std::uint32_t* bottom,
                         int n, int frac) {
    if (n < 8) return MixRowsSse2(mix, top, bottom, n, frac);
    const std::uint32_t* a = top;
    const std::uint32_t* b = bottom;
    int keep = kOne - frac, take = frac;
    if (frac == 0 || frac == kOne) {
        a = b = frac == 0 ? top : bottom;
        keep = take = kOne / 2;
    }
    const __m256i weights = _mm256_set1_epi16(static_cast<short>(take << 8 | keep));
    for (int x = 0; x + 8 <= n; x += 8) MixEightAvx2(mix, a, b, weights, x);
    if (n % 8 != 0) MixEightAvx2(mix, a, b, weights, n - 8);
}

// Pixels x and x + 2, one in each 128-bit half.
WW_AVX2 inline __m256i SpreadTwo(const std::uint16_t* mix, Columns columns, int x) {
    const __m128i first =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(mix + columns.column[x]));
    const __m128i second =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(mix + columns.column[x + 2]));
    const __m256i pairs = _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
    const __m256i order = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0,
                                           1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const __m256i sides = _mm256_shuffle_epi8(pairs, order);
    const __m256i weights =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.paired + 8 * x));
    const __m256i sum = _mm256_madd_epi16(sides, weights);
    return _mm256_srli_epi32(sum, 2 * kFracBits);
}

WW_AVX2 inline void SpreadEightAvx2(std::uint32_t* dst, const std::uint16_t* mix, Columns columns,
                                    int x) {
    // Halves: (0, 1 | 2, 3) and (4, 5 | 6, 7); the bytes come out (0 1 4 5 | 2 3 6 7).
    const __m256i low =
        _mm256_packs_epi32(SpreadTwo(mix, columns, x), SpreadTwo(mix, columns, x + 1));
    const __m256i high =
        _mm256_packs_epi32(SpreadTwo(mix, columns, x + 4), SpreadTwo(mix, columns, x + 5));
    const __m256i bytes = _mm256_packus_epi16(low, high);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x),
                        _mm256_permute4x64_epi64(bytes, _MM_SHUFFLE(3, 1, 2, 0)));
}

WW_AVX2 void SpreadRowAvx2(std::uint32_t* dst, const std::uint16_t* mix, Columns columns, int from,
                           int n) {
    if (n - from < 8) return SpreadRowSse2(dst, mix, columns, from, n);
    for (int x = from; x + 8 <= n; x += 8) SpreadEightAvx2(dst, mix, columns, x);
    if ((n - from) % 8 != 0) SpreadEightAvx2(dst, mix, columns, n - 8);
}

#undef WW_AVX2

#endif  // __x86_64__

using MixKernel = void (*)(std::uint16_t*, const std::uint32_t*, const std::uint32_t*, int, int);
using SpreadKernel = void (*)(std::uint32_t*, const std::uint16_t*, Columns, int, int);

struct Kernels {
    MixKernel mix;
    SpreadKernel spread;
};

Kernels KernelsOn(PixelPath path) {
    if (!PixelPathRuns(path)) path = WidestPixelPath();
    switch (path) {
#if defined(__x86_64__)
        case PixelPath::Avx2:
            return {MixRowsAvx2, SpreadRowAvx2};
        case PixelPath::Sse2:
            return {MixRowsSse2, SpreadRowSse2};
#endif
        default:
            return {MixRowsPlain, SpreadRowPlain};
    }
}

// Kept between calls, so that a frame's stretches allocate nothing once they have run.
struct Scratch {
    std::vector<std::uint16_t> mix;
    std::vector<std::int32_t> column;
    std::vector<std::uint32_t> weight;
    std::vector<std::uint32_t> paired;
};

void Stretch(Kernels kernels, std::uint32_t* dst, int dstPitch, int dstWidth, int dstHeight,
             const std::uint32_t* src, int srcPitch, int srcWidth, int srcHeight) {
    if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
    thread_local Scratch scratch;
    // One pixel more than the row: each destination pixel reads its neighbour pair in one load.
    scratch.mix.assign(static_cast<std::size_t>(srcWidth + 1) * 4, 0);
    scratch.column.resize(static_cast<std::size_t>(dstWidth));
    scratch.weight.resize(static_cast<std::size_t>(dstWidth));
    Place(srcWidth, dstWidth, [&](int x, Sample s) {
        scratch.column[static_cast<std::size_t>(x)] = 4 * s.index;
        scratch.weight[static_cast<std::size_t>(x)] =
            static_cast<std::uint32_t>(s.frac) << 16 | static_cast<std::uint32_t>(kOne - s.frac);
    });
    scratch.paired.resize(static_cast<std::size_t>(dstWidth) * 8);
    for (std::size_t x = 0; x < scratch.weight.size(); ++x) {
        const std::uint32_t partner = scratch.weight[std::min(x + 2, scratch.weight.size() - 1)];
        std::fill_n(scratch.paired.begin() + static_cast<std::ptrdiff_t>(8 * x), 4,
                    scratch.weight[x]);
        std::fill_n(scratch.paired.begin() + static_cast<std::ptrdiff_t>(8 * x + 4), 4, partner);
    }
    const Columns columns{scratch.column.data(), scratch.weight.data(), scratch.paired.data()};
    Place(srcHeight, dstHeight, [&](int y, Sample s) {
        const std::uint32_t* top = src + static_cast<std::ptrdiff_t>(s.index) * srcPitch;
        const std::uint32_t* bottom = s.index + 1 < srcHeight ? top + srcPitch : top;
        kernels.mix(scratch.mix.data(), top, bottom, srcWidth, s.frac);
        kernels.spread(dst + static_cast<std::ptrdiff_t>(y) * dstPitch, scratch.mix.data(), columns,
                       0, dstWidth);
    });
}

}  // namespace

void StretchPixelsOn(PixelPath path, std::uint32_t* dst, int dstPitch, int dstWidth, int dstHeight,
                     const std::uint32_t* src, int srcPitch, int srcWidth, int srcHeight) {
    Stretch(KernelsOn(path), dst, dstPitch, dstWidth, dstHeight, src, srcPitch, srcWidth,
            srcHeight);
}

void StretchPixels(std::uint32_t* dst, int dstPitch, int dstWidth, int dstHeight,
                   const std::uint32_t* src, int srcPitch, int srcWidth, int srcHeight) {
    static const Kernels kernels = KernelsOn(WidestPixelPath());
    Stretch(kernels, dst, dstPitch, dstWidth, dstHeight, src, srcPitch, srcWidth, srcHeight);
}

}  // namespace ww::render
