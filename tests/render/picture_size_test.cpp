// A picture's size is read from its PNG header before anything is decoded: a header that
// claims more than the bound costs nothing.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "render/PngSurface.h"
#include "platform/ImageHeader.h"
#include "platform/Sprite.h"
#include "render/SdlHandles.h"
#include "render/SpriteCache.h"
#include "render/text/Fonts.h"
#include "render/text/TextRenderer.h"
#include "support/TestEnv.h"

namespace ww::render {
namespace {

// A PNG signature and IHDR chunk claiming `width` x `height`, then no pixel data at all.
std::vector<std::uint8_t> ForgedHeader(std::uint32_t width, std::uint32_t height) {
    // The eight signature bytes, then the chunk length 13, most significant byte first, and the
    // chunk's name.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // PNG stores numbers most significant byte first, so 600, which is 0x258, goes out as 00 00 02
    // 58.
    for (const std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back((v >> shift) & 0xFF);
    }
    // Eight bits a channel, colour type 6 (RGBA), and zeros for compression, filter and interlace.
    // The last four zeros stand where the checksum goes. None is computed, and the sizes are
    // expected to be read all the same.
    for (const std::uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) png.push_back(b);
    return png;
}

// Reading a size and accepting it are separate steps: 30000 x 30000 must be read correctly and
// then refused. The table sits on the limits: 16384 x 1024 is exactly 16777216 pixels and passes,
// while 16384 x 16384 keeps to the side limit but breaks the pixel limit. A width of 0x80000000 is
// above what PNG allows, so no size comes back.
TEST(PictureSize, TheHeaderAloneTellsTheSize) {
    const struct {
        std::vector<std::uint8_t> bytes;
        bool png;
        int width, height;
        const char* refusal;  // part of the refusal, or "" when it may be decoded
    } cases[] = {
        {ForgedHeader(600, 200), true, 600, 200, ""},
        {ForgedHeader(16384, 1024), true, 16384, 1024, ""},
        {ForgedHeader(30000, 30000), true, 30000, 30000, "over 16384 px a side"},
        {ForgedHeader(16384, 16384), true, 16384, 16384, "over 16777216 pixels"},
        {ForgedHeader(0, 10), true, 0, 10, "has no pixels"},
        {ForgedHeader(0x80000000u, 1), false, 0, 0, ""},
        {{'G', 'I', 'F', '8', '9', 'a'}, false, 0, 0, ""},
        {{}, false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        const auto size = image::PngSize(c.bytes);
        ASSERT_EQ(size.has_value(), c.png) << c.width << " x " << c.height;
        // The assertion above has settled that no size was due here, so there is nothing further
        // to compare.
        if (!size) continue;
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
        const std::string refusal = image::RefusalOfSize(*size);
        if (c.refusal[0] == '\0') {
            EXPECT_TRUE(refusal.empty()) << refusal;
        } else {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
        }
    }
}

// Each bad file must give a width of 0 and a logged reason, and the good one its true width, so a
// cache that refused everything would fail too.
TEST(PictureSize, TheSpriteCacheRefusesBeforeDecoding) {
    test::TempFolders folders;
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    // The inner block ends the cache's life before the renderer is destroyed below it. SDL frees a
    // renderer's textures along with it, so a cache that outlived it would be left with dead
    // handles.
    ASSERT_NE(renderer, nullptr);
    {
        text::Fonts fonts;
        text::TextRenderer text(fonts);
        SpriteCache cache(renderer, text);

        const auto real = folders.root / "real.png";
        SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(render::SavePngSurface(small.get(), real, nullptr));
        const auto forged = folders.root / "forged.png";
        const auto header = ForgedHeader(30000, 30000);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the cache looks at it.
        std::ofstream(forged, std::ios::binary)
            .write(reinterpret_cast<const char*>(header.data()),
                   static_cast<std::streamsize>(header.size()));
        const auto text_file = folders.root / "text.png";
        std::ofstream(text_file) << "not a picture";
        // A plain open for reading waits on a fifo until somebody writes, and nobody does here.
        // The kind of file therefore has to be checked first, or the test would hang instead of
        // failing.
        const auto fifo = folders.root / "fifo.png";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

        const struct {
            std::filesystem::path path;
            int width;
            const char* said;
        } cases[] = {{real, 4, ""},
                     {forged, 0, "over 16384 px a side"},
                     {text_file, 0, "not a PNG file"},
                     {fifo, 0, "is not a regular file"},
                     {folders.root / "missing.png", 0, "no such file"}};
        for (const auto& c : cases) {
            Sprite sprite;
            sprite.kind = Sprite::Kind::Image;
            sprite.source = c.path.string();
            // Asking for the natural size is what makes the cache look at the file, so the log is
            // searched after this call.
            EXPECT_EQ(cache.Natural(sprite).width, c.width) << c.path;
            if (c.said[0] != '\0') {
                EXPECT_TRUE(folders.Logged(c.said)) << c.path;
            }
        }
    }
    SDL_DestroyRenderer(renderer);
}

}  // namespace
}  // namespace ww::render
