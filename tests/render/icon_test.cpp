// The game's icons: the icon file holds every icon the screens show, a broken file is refused
// with a message that says where, and an icon is drawn crisp at the size it is shown, in its
// ink, mirrored only when asked, and made once per size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Icon.h"
#include "platform/Storage.h"
#include "render/IconRaster.h"
#include "render/SpriteCache.h"
#include "render/text/Fonts.h"
#include "render/text/TextRenderer.h"
#include "tools/ContentCheck.h"

namespace ww::render {
namespace {

std::uint32_t PixelAt(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}
int AlphaAt(const SDL_Surface* s, int x, int y) {
    return static_cast<int>(PixelAt(s, x, y) >> 24);
}
std::uint32_t RgbAt(const SDL_Surface* s, int x, int y) {
    return PixelAt(s, x, y) & 0xFFFFFF;
}

IconSet Parsed(const std::string& text) {
    std::string error;
    auto set = ParseIconSet(text, &error);
    EXPECT_TRUE(set) << error;
    return set ? std::move(*set) : IconSet{};
}

// A dot in the ink on the left, a red one of its own on the right, an arrow that mirrors.
const char* const kTestIcons = R"({"stroke": 10, "icons": [
  {"name": "dots", "ink": "#0000FF", "parts": [
     {"disc": [25, 50, 15]}, {"disc": [75, 50, 15], "color": "#FF0000"}]},
  {"name": "arrow", "mirrors": true, "parts": [{"line": [[20, 50], [80, 50]]},
     {"disc": [20, 50, 12]}]}
]})";

TEST(Icons, TheGameFileDrawsEveryIconTheScreensShow) {
    const auto text = storage::ReadTextFile(std::string(WW_SOURCE_ASSETS) + "/icons.json");
    ASSERT_TRUE(text);
    const IconSet icons = Parsed(*text);
    for (const char* name : NeededIcons()) {
        const auto* icon = icons.Find(name);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_FALSE((*icon)->parts.empty()) << name;
    }
    // Only the arrows that mean back and onwards turn round in a right-to-left language.
    for (const std::string& name : icons.Names()) {
        EXPECT_EQ((*icons.Find(name))->mirrors, name == "back" || name == "next") << name;
    }
}

TEST(Icons, ABrokenFileIsRefusedSayingWhere) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\"icons\": [\n{\"name\": \"a\",,}]}", "line 2"},
        {R"({"icons": [{"name": "a", "parts": [{"blob": [1, 2]}]}]})",
         "icon \"a\", part 1 has an unknown primitive or key \"blob\""},
        {R"({"icons": [{"name": "a", "parts": [{"disc": [1, 2]}]}]})", "a disc takes 3 numbers"},
        {R"({"icons": [{"name": "a", "parts": [{"disc": [50, 50, 1e9]}]}]})", "outside -50..150"},
        {R"({"icons": [{"name": "a", "parts": [{"arc": [50, 50, 20, 90, 10]}]}]})",
         "an arc runs clockwise"},
        {R"({"icons": [{"name": "a", "parts": [{"line": [[1, 2]]}]}]})", "a line takes 2 to"},
        {R"({"icons": [{"name": "a", "parts": [{"disc": [1, 2, 3], "box": [1, 2, 3, 4]}]}]})",
         "exactly one primitive"},
        {R"({"icons": [{"name": "a", "parts": []}]})", "icon \"a\" needs a list of 1 to 64 parts"},
        {R"({"icons": [{"name": "a", "parts": [{"disc": [1, 2, 3]}]},
                       {"name": "a", "parts": [{"disc": [1, 2, 3]}]}]})",
         "two icons are named a"},
        {R"({"icons": [{"name": "a", "ink": "blue", "parts": [{"disc": [1, 2, 3]}]}]})",
         "the ink is not a colour"},
        {R"([1, 2])", "an icon file is a JSON object"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseIconSet(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n  said: " << error;
    }
}

TEST(Icons, DrawAtEverySizeWithSoftEdgesInTheirInk) {
    const IconSet icons = Parsed(kTestIcons);
    const Sprite dots = icons.Get("dots");
    for (const int size : {16, 37, 64, 150}) {
        SCOPED_TRACE(size);
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(RasterizeIcon(dots, size, size),
                                                                   SDL_FreeSurface);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->w, size);
        const int left = size / 4, right = size * 3 / 4, middle = size / 2;
        EXPECT_EQ(AlphaAt(s.get(), left, middle), 255);
        EXPECT_EQ(RgbAt(s.get(), left, middle), 0x0000FFu);   // the ink
        EXPECT_EQ(RgbAt(s.get(), right, middle), 0xFF0000u);  // its own colour
        EXPECT_EQ(AlphaAt(s.get(), middle, middle), 0);       // between the dots
        EXPECT_EQ(AlphaAt(s.get(), left, 0), 0);
        // Along a row through a dot's edge the alpha climbs through values between.
        int soft = 0;
        for (int x = 0; x < size; ++x) {
            const int a = AlphaAt(s.get(), x, middle);
            soft += a > 0 && a < 255;
        }
        EXPECT_GE(soft, 2);
        EXPECT_LE(soft, 8);  // one pixel of soft edge on each side of each dot
    }
    // A fill replaces the ink, never a colour of the icon's own.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> inked(
        RasterizeIcon(icons.Get("dots", Color::Hex(0x00FF00)), 40, 40), SDL_FreeSurface);
    ASSERT_NE(inked, nullptr);
    EXPECT_EQ(RgbAt(inked.get(), 10, 20), 0x00FF00u);
    EXPECT_EQ(RgbAt(inked.get(), 30, 20), 0xFF0000u);
    // In a wide box the 0..100 drawing stays square, centred.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> wide(RasterizeIcon(dots, 80, 40),
                                                                  SDL_FreeSurface);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(RgbAt(wide.get(), 30, 20), 0x0000FFu);
    EXPECT_EQ(AlphaAt(wide.get(), 5, 20), 0);
}

TEST(Icons, AMirroredIconIsFlippedLeftToRight) {
    const IconSet icons = Parsed(kTestIcons);
    Sprite arrow = icons.Get("arrow");
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> plain(RasterizeIcon(arrow, 50, 50),
                                                                   SDL_FreeSurface);
    arrow.mirrored = true;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> flipped(RasterizeIcon(arrow, 50, 50),
                                                                     SDL_FreeSurface);
    ASSERT_TRUE(plain && flipped);
    // Above the stroke, the knob sits on the left, then on the right.
    EXPECT_EQ(AlphaAt(plain.get(), 10, 21), 255);
    EXPECT_EQ(AlphaAt(plain.get(), 39, 21), 0);
    EXPECT_EQ(AlphaAt(flipped.get(), 39, 21), 255);
    EXPECT_EQ(AlphaAt(flipped.get(), 10, 21), 0);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            ASSERT_EQ(PixelAt(plain.get(), x, y), PixelAt(flipped.get(), 49 - x, y))
                << x << "," << y;
        }
    }
}

TEST(Icons, AreMadeOncePerSizeAndKept) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> target(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    ASSERT_NE(target, nullptr);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(target.get()), SDL_DestroyRenderer);
    ASSERT_NE(renderer, nullptr);
    text::Fonts fonts;
    text::TextRenderer text(fonts);
    SpriteCache cache(renderer.get(), text);
    const IconSet icons = Parsed(kTestIcons);
    const Sprite dots = icons.Get("dots");
    const SpriteCache::Texture exact = cache.Exact(dots, 48, 48, 1.0f, 0.0f);
    ASSERT_NE(exact.texture, nullptr);
    EXPECT_EQ(exact.width, 48);
    EXPECT_EQ(cache.Exact(dots, 48, 48, 1.0f, 0.0f).serial, exact.serial);
    EXPECT_NE(cache.Exact(dots, 49, 49, 1.0f, 0.0f).serial, exact.serial);
    const SpriteCache::Texture bucketed = cache.Get(dots, 47.5f, 47.5f, 1.0f);
    ASSERT_NE(bucketed.texture, nullptr);
    EXPECT_EQ(cache.Get(dots, 47.5f, 47.5f, 1.0f).serial, bucketed.serial);
    // A turned icon is drawn turned, once per half degree.
    const SpriteCache::Texture turned = cache.Exact(dots, 48, 48, 1.0f, 30.0f);
    ASSERT_NE(turned.texture, nullptr);
    EXPECT_GT(turned.width, 48);
    EXPECT_EQ(cache.Exact(dots, 48, 48, 1.0f, 30.0f).serial, turned.serial);
    // The mirrored one is another picture.
    Sprite mirrored = dots;
    mirrored.mirrored = true;
    EXPECT_NE(cache.Exact(mirrored, 48, 48, 1.0f, 0.0f).serial, exact.serial);
}

}  // namespace
}  // namespace ww::render
