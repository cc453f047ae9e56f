#include "render/PixelBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ww::render {
namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;

// x / 255 rounded down, exact for every product of two channels and every blend sum.
inline std::uint32_t Div255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

bool IsWhite(SDL_Color mod) {
    return (mod.r & mod.g & mod.b & mod.a) == 255;
}

std::uint32_t Modulate(std::uint32_t p, SDL_Color mod) {
    return Div255((p >> 24) * mod.a) << 24 | Div255(((p >> 16) & 255) * mod.r) << 16 |
           Div255(((p >> 8) & 255) * mod.g) << 8 | Div255((p & 255) * mod.b);
}

// SDL blends an unmodulated picture with its MMX blitter, which shifts each product by 8, and a
// modulated one with its generated blitters, which divide each product by 255: the same here,
// so that a copy comes out as SDL's would, bit for bit. The alpha lane blends 255 by the source
// alpha, which gives srcA + dstA * (1 - srcA) (each term rounded as the colours are).
std::uint32_t Blend(std::uint32_t s, std::uint32_t d, bool white) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const std::uint32_t keep = 255 - a;
    const auto lane = [&](int shift, std::uint32_t from) {
        const std::uint32_t over = from * a, under = ((d >> shift) & 255) * keep;
        return (white ? (over >> 8) + (under >> 8) : Div255(over) + Div255(under)) << shift;
    };
    return lane(24, 255) | lane(16, (s >> 16) & 255) | lane(8, (s >> 8) & 255) | lane(0, s & 255);
}

// The wide paths finish each row's last few pixels here, so every path gives the same bits.
void BlendRowPlain(std::uint32_t* dst, const std::uint32_t* src, int n, SDL_Color mod) {
    const bool white = IsWhite(mod);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = white ? src[i] : Modulate(src[i], mod);
        if ((p & kAlpha) != 0) dst[i] = Blend(p, dst[i], white);
    }
}

void CopyRowPlain(std::uint32_t* dst, const std::uint32_t* src, int n, SDL_Color mod) {
    for (int i = 0; i < n; ++i) dst[i] = Modulate(src[i], mod);
}

#if defined(__x86_64__)

// Two pixels a register in 16-bit lanes (b, g, r, a, b, g, r, a). x * 0x8081 >> 23 is x / 255
// rounded down for every 16-bit x, as the plain path's division is.
inline __m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// The source's lanes come modulated; its alpha lane blends as 255, as in the plain path.
inline __m128i BlendLanes(__m128i s, __m128i d, bool white) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i full = _mm_or_si128(s, _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
    const __m128i keep = _mm_xor_si128(a, _mm_set1_epi16(255));
    const __m128i over = _mm_mullo_epi16(full, a), under = _mm_mullo_epi16(d, keep);
    if (white) return _mm_add_epi16(_mm_srli_epi16(over, 8), _mm_srli_epi16(under, 8));
    return _mm_add_epi16(Div255x8(over), Div255x8(under));
}

inline __m128i Blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = BlendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), true);
    const __m128i hi = BlendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), true);
    const __m128i blended = _mm_packus_epi16(lo, hi);
    // SDL skips a transparent pixel and copies an opaque one, where the shifts would not.
    const __m128i alpha = _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(kAlpha)));
    const __m128i none = _mm_cmpeq_epi32(alpha, zero);
    const __m128i whole = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(static_cast<int>(kAlpha)));
    const __m128i kept = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, blended));
    return _mm_or_si128(_mm_and_si128(whole, s), _mm_andnot_si128(whole, kept));
}

// Modulating in the blend's own lanes saves packing the source and spreading it again; the
// divisions leave transparent and opaque pixels as they should be without a choice.
inline __m128i BlendModulated4(__m128i s, __m128i d, __m128i mod) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = BlendLanes(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod)),
                                  _mm_unpacklo_epi8(d, zero), false);
    const __m128i hi = BlendLanes(Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod)),
                                  _mm_unpackhi_epi8(d, zero), false);
    return _mm_packus_epi16(lo, hi);
}

inline __m128i Modulate4(__m128i s, __m128i mod) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod));
    const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod));
    return _mm_packus_epi16(lo, hi);
}

inline __m128i Lanes4(SDL_Color mod) {
    return _mm_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a);
}

inline __m128i Load4(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store4(std::uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// A source pixel of alpha 0 stays transparent whatever the modulation, so those are skipped
// before modulating; an opaque one stays opaque only under a full alpha.
void BlendRowSse2(std::uint32_t* dst, const std::uint32_t* src, int n, SDL_Color mod) {
    const bool white = IsWhite(mod);
    const bool solid = mod.a == 255;
    const __m128i lanes = Lanes4(mod);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(kAlpha));
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i p = Load4(src + i);
        const __m128i a = _mm_and_si128(p, alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
        const bool opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF;
        if (white) {
            Store4(dst + i, opaque ? p : Blend4(p, Load4(dst + i)));
        } else if (opaque && solid) {
            Store4(dst + i, Modulate4(p, lanes));
        } else {
            Store4(dst + i, BlendModulated4(p, Load4(dst + i), lanes));
        }
    }
    BlendRowPlain(dst + i, src + i, n - i, mod);
}

void CopyRowSse2(std::uint32_t* dst, const std::uint32_t* src, int n, SDL_Color mod) {
    const __m128i lanes = Lanes4(mod);
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(dst + i, Modulate4(Load4(src + i), lanes));
    CopyRowPlain(dst + i, src + i, n - i, mod);
}

#define WW_AVX2 __attribute__((target("avx2")))

WW_AVX2 inline __m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))),
                             7);
}

// One byte shuffle spreads each pixel's alpha over its four lanes.
WW_AVX2 inline __m256i BlendLanes8(__m256i s, __m256i d, bool white) {
    constexpr char z = -128;  // a zero byte
    const __m256i spread = _mm256_setr_epi8(6, z, 6, z, 6, z, 6, z, 14, z, 14, z, 14, z, 14, z,  //
                                            6, z, 6, z, 6, z, 6, z, 14, z, 14, z, 14, z, 14, z);
    const __m256i a = _mm256_shuffle_epi8(s, spread);
    const __m256i full = _mm256_or_si256(
        s, _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255));
    const __m256i keep = _mm256_xor_si256(a, _mm256_set1_epi16(255));
    const __m256i over = _mm256_mullo_epi16(full, a), under = _mm256_mullo_epi16(d, keep);
    if (white) return _mm256_add_epi16(_mm256_srli_epi16(over, 8), _mm256_srli_epi16(under, 8));
    return _mm256_add_epi16(Div255x16(over), Div255x16(under));
}

// Unpacking and packing both work within each 128-bit half, so the pixels keep their order.
WW_AVX2 inline __m256i Blend8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo =
        BlendLanes8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), true);
    const __m256i hi =
        BlendLanes8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), true);
    const __m256i blended = _mm256_packus_epi16(lo, hi);
    const __m256i alpha = _mm256_and_si256(s, _mm256_set1_epi32(static_cast<int>(kAlpha)));
    const __m256i none = _mm256_cmpeq_epi32(alpha, zero);
    const __m256i whole = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(static_cast<int>(kAlpha)));
    const __m256i kept = _mm256_blendv_epi8(blended, d, none);
    return _mm256_blendv_epi8(kept, s, whole);
}

WW_AVX2 inline __m256i BlendModulated8(__m256i s, __m256i d, __m256i mod) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo =
        BlendLanes8(Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mod)),
                    _mm256_unpacklo_epi8(d, zero), false);
    const __m256i hi =
        BlendLanes8(Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mod)),
                    _mm256_unpackhi_epi8(d, zero), false);
    return _mm256_packus_epi16(lo, hi);
}

WW_AVX2 inline __m256i Modulate8(__m256i s, __m256i mod) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mod));
    const __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mod));
    return _mm256_packus_epi16(lo, hi);
}

WW_AVX2 inline __m256i Load8(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
WW_AVX2 inline void Store8(std::uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

WW_AVX2 void BlendRowAvx2(std::uint32_t* dst, const std::uint32_t* src, int n, SDL_Color mod) {
    const bool white = IsWhite(mod);
    const bool solid = mod.a == 255;
    const __m256i lanes = _mm256_broadcastsi128_si256(Lanes4(mod));
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(kAlpha));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i p = Load8(src + i);
        if (_mm256_testz_si256(p, alpha)) continue;
        const bool opaque =
            _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(p, alpha), alpha)) == -1;
        if (white) {
            Store8(dst + i, opaque ? p : Blend8(p, Load8(dst + i)));
        } else if (opaque && solid) {
            Store8(dst + i, Modulate8(p, lanes));
        } else {
            Store8(dst + i, BlendModulated8(p, Load8(dst + i), lanes));
        }
    }
    if (i == n) return;
    // The last few pixels in one masked step: narrow pieces (rims, clipped edges) are common,
    // and finishing them a pixel at a time cost more than all the full steps together.
    const __m256i left =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i p = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), left);
    if (_mm256_testz_si256(p, alpha)) return;  // lanes outside the row load as transparent
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), left);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), left,
                           white ? Blend8(p, d) : BlendModulated8(p, d, lanes));
}

WW_AVX2 void CopyRowAvx2(std::uint32_t* dst, const std::uint32_t* src, int n, SDL_Color mod) {
    const __m256i lanes = _mm256_broadcastsi128_si256(Lanes4(mod));
    int i = 0;
    for (; i + 8 <= n; i += 8) Store8(dst + i, Modulate8(Load8(src + i), lanes));
    CopyRowSse2(dst + i, src + i, n - i, mod);
}

#undef WW_AVX2

#endif  // __x86_64__

using RowKernel = void (*)(std::uint32_t*, const std::uint32_t*, int, SDL_Color);

PixelPath Runnable(PixelPath path) {
    return PixelPathRuns(path) ? path : WidestPixelPath();
}

RowKernel BlendKernel(PixelPath path) {
    switch (Runnable(path)) {
#if defined(__x86_64__)
        case PixelPath::Avx2:
            return BlendRowAvx2;
        case PixelPath::Sse2:
            return BlendRowSse2;
#endif
        default:
            return BlendRowPlain;
    }
}

RowKernel CopyKernel(PixelPath path) {
    switch (Runnable(path)) {
#if defined(__x86_64__)
        case PixelPath::Avx2:
            return CopyRowAvx2;
        case PixelPath::Sse2:
            return CopyRowSse2;
#endif
        default:
            return CopyRowPlain;
    }
}

void EachRow(RowKernel kernel, std::uint32_t* dst, int dstPitch, const std::uint32_t* src,
             int srcPitch, int width, int height, SDL_Color mod) {
    if (width <= 0 || height <= 0) return;
    for (int y = 0; y < height; ++y) {
        kernel(dst + static_cast<std::ptrdiff_t>(y) * dstPitch,
               src + static_cast<std::ptrdiff_t>(y) * srcPitch, width, mod);
    }
}

}  // namespace

PixelPath WidestPixelPath() {
    static const PixelPath widest = [] {
#if defined(__x86_64__)
        return __builtin_cpu_supports("avx2") ? PixelPath::Avx2 : PixelPath::Sse2;
#else
        return PixelPath::Plain;
#endif
    }();
    return widest;
}

bool PixelPathRuns(PixelPath path) {
    return static_cast<int>(path) <= static_cast<int>(WidestPixelPath());
}

void BlendPixelsOn(PixelPath path, std::uint32_t* dst, int dstPitch, const std::uint32_t* src,
                   int srcPitch, int width, int height, SDL_Color mod) {
    if (mod.a == 0) return;  // nothing shows
    EachRow(BlendKernel(path), dst, dstPitch, src, srcPitch, width, height, mod);
}

void CopyPixelsOn(PixelPath path, std::uint32_t* dst, int dstPitch, const std::uint32_t* src,
                  int srcPitch, int width, int height, SDL_Color mod) {
    if (IsWhite(mod)) {
        if (width <= 0) return;
        for (int y = 0; y < height; ++y) {
            std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstPitch,
                        src + static_cast<std::ptrdiff_t>(y) * srcPitch,
                        static_cast<std::size_t>(width) * sizeof(std::uint32_t));
        }
        return;
    }
    EachRow(CopyKernel(path), dst, dstPitch, src, srcPitch, width, height, mod);
}

void BlendPixels(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch,
                 int width, int height, SDL_Color mod) {
    static const RowKernel kernel = BlendKernel(WidestPixelPath());
    if (mod.a == 0) return;
    EachRow(kernel, dst, dstPitch, src, srcPitch, width, height, mod);
}

void CopyPixels(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch, int width,
                int height, SDL_Color mod) {
    CopyPixelsOn(WidestPixelPath(), dst, dstPitch, src, srcPitch, width, height, mod);
}

void FillPixels(std::uint32_t* dst, int dstPitch, int width, int height, std::uint32_t argb) {
    if (width <= 0) return;
    for (int y = 0; y < height; ++y) {
        std::fill_n(dst + static_cast<std::ptrdiff_t>(y) * dstPitch, width, argb);
    }
}

}  // namespace ww::render
