// Any size, pitch, offset, pixels and modulation: every instruction set's kernel gives the plain
// kernel's bits exactly, and none reads or writes outside the rows it is given (ASan).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/PixelRows.h"
#include "render/PixelBlend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace ww::render;
    ww::fuzz::Bytes in{data, size};
    const int width = 1 + in.Byte() % 64;
    const int height = 1 + in.Byte() % 6;
    const int srcPitch = width + in.Byte() % 4;
    const int dstPitch = width + in.Byte() % 4;
    const int srcOffset = in.Byte() % 4;
    const int dstOffset = in.Byte() % 4;
    const bool blend = in.Byte() % 2 == 0;
    const SDL_Color mod{in.Byte(), in.Byte(), in.Byte(), in.Byte()};
    std::vector<std::uint32_t> src = ww::fuzz::RowBuffer(srcOffset, srcPitch, width, height);
    std::vector<std::uint32_t> start = ww::fuzz::RowBuffer(dstOffset, dstPitch, width, height);
    // Leftover bytes become pixels; once they run out, the picture repeats them.
    for (size_t i = 0; i < src.size() + start.size(); ++i) {
        std::uint32_t p = 0;
        for (int b = 0; b < 4; ++b) p = p << 8 | in.Byte();
        if (in.size == 0 && size > 0) in = {data, size};
        (i < src.size() ? src[i] : start[i - src.size()]) = p;
    }
    std::vector<std::uint32_t> plain;
    for (const PixelPath path : {PixelPath::Plain, PixelPath::Sse2, PixelPath::Avx2}) {
        if (!PixelPathRuns(path)) continue;
        std::vector<std::uint32_t> dst = start;
        (blend ? BlendPixelsOn : CopyPixelsOn)(path, dst.data() + dstOffset, dstPitch,
                                               src.data() + srcOffset, srcPitch, width, height,
                                               mod);
        if (path == PixelPath::Plain) {
            plain = dst;
        } else if (dst != plain) {
            __builtin_trap();
        }
    }
    // Whatever lies between the rows stays as it was.
    for (int y = 0; y < height; ++y) {
        for (int x = width; x < dstPitch && y < height - 1; ++x) {
            const size_t i = static_cast<size_t>(dstOffset + y * dstPitch + x);
            if (plain[i] != start[i]) __builtin_trap();
        }
    }
    return 0;
}
