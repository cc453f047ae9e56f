// Any sizes, pitches, offsets and pixels: every instruction set's stretch gives the plain
// stretch's bits exactly, and none reads or writes outside the rows it is given (ASan).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/PixelRows.h"
#include "render/PixelStretch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace ww::render;
    ww::fuzz::Bytes in{data, size};
    const int srcWidth = 1 + in.Byte() % 48;
    const int srcHeight = 1 + in.Byte() % 12;
    const int dstWidth = 1 + in.Byte() % 96;
    const int dstHeight = 1 + in.Byte() % 24;
    const int srcPitch = srcWidth + in.Byte() % 4;
    const int dstPitch = dstWidth + in.Byte() % 4;
    const int srcOffset = in.Byte() % 4;
    const int dstOffset = in.Byte() % 4;
    std::vector<std::uint32_t> src = ww::fuzz::RowBuffer(srcOffset, srcPitch, srcWidth, srcHeight);
    // Leftover bytes become pixels; once they run out, the picture repeats them.
    for (std::uint32_t& pixel : src) {
        std::uint32_t p = 0;
        for (int b = 0; b < 4; ++b) p = p << 8 | in.Byte();
        if (in.size == 0 && size > 0) in = {data, size};
        pixel = p;
    }
    const std::vector<std::uint32_t> start(
        ww::fuzz::RowBuffer(dstOffset, dstPitch, dstWidth, dstHeight).size(), 0x5A5A5A5Au);
    std::vector<std::uint32_t> plain;
    for (const PixelPath path : {PixelPath::Plain, PixelPath::Sse2, PixelPath::Avx2}) {
        if (!PixelPathRuns(path)) continue;
        std::vector<std::uint32_t> dst = start;
        StretchPixelsOn(path, dst.data() + dstOffset, dstPitch, dstWidth, dstHeight,
                        src.data() + srcOffset, srcPitch, srcWidth, srcHeight);
        if (path == PixelPath::Plain) {
            plain = dst;
        } else if (dst != plain) {
            __builtin_trap();
        }
    }
    // Whatever lies before the first row and between the rows stays as it was.
    for (int i = 0; i < dstOffset; ++i) {
        if (plain[static_cast<size_t>(i)] != start[static_cast<size_t>(i)]) __builtin_trap();
    }
    for (int y = 0; y + 1 < dstHeight; ++y) {
        for (int x = dstWidth; x < dstPitch; ++x) {
            const size_t i = static_cast<size_t>(dstOffset + y * dstPitch + x);
            if (plain[i] != start[i]) __builtin_trap();
        }
    }
    return 0;
}
