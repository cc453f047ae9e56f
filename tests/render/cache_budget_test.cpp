// Every cache of pictures keeps to a byte budget, whatever the number of entries, a new window
// scale drops what only the old scale used, and a screen left behind is given back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Sprite.h"
#include "render/SpriteCache.h"
#include "render/TextTextures.h"
#include "render/text/Fonts.h"
#include "render/text/TextRenderer.h"

namespace ww::render {
namespace {

class CacheBudget : public ::testing::Test {
  protected:
    void SetUp() override {
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_NE(target_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(target_.get());
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    }
    SurfacePtr target_;
    SDL_Renderer* renderer_ = nullptr;
    text::Fonts fonts_;
};

TEST_F(CacheBudget, EachCacheKeepsToItsBytesWhateverTheNumberOfEntries) {
    constexpr std::size_t kBudget = 256 * 1024;
    text::TextRenderer text(fonts_, 100000, kBudget);
    SpriteCache sprites(renderer_, text, 100000, kBudget);
    TextTextures texts(renderer_, text, 100000, kBudget);
    text::TextStyle style;
    style.sizePx = 40.0f;
    style.lang = text::Language::English;
    for (int i = 0; i < 200; ++i) {
        sprites.BeginFrame();
        texts.BeginFrame();
        sprites.Exact(Sprite::Box("box", Color::White(), 4.0f), 60 + i, 60, 1.0f, 0.0f);
        texts.Get("word " + std::to_string(i), style);
        EXPECT_LE(sprites.Bytes(), kBudget);
        EXPECT_LE(texts.Bytes(), kBudget);
        EXPECT_LE(text.CachedBytes(), kBudget);
    }
    EXPECT_GE(sprites.Count(), 3u);
    EXPECT_LT(sprites.Count(), 200u);

    // What one frame uses stays until the frame is drawn, even over the budget.
    sprites.BeginFrame();
    const SpriteCache::Texture first =
        sprites.Exact(Sprite::Box("big", Color::White(), 0.0f), 300, 300, 1.0f, 0.0f);
    const SpriteCache::Texture second =
        sprites.Exact(Sprite::Box("big", Color::White(), 0.0f), 301, 300, 1.0f, 0.0f);
    ASSERT_NE(first.texture, nullptr);
    ASSERT_NE(second.texture, nullptr);
    EXPECT_EQ(sprites.Exact(Sprite::Box("big", Color::White(), 0.0f), 300, 300, 1.0f, 0.0f).serial,
              first.serial);
}

TEST_F(CacheBudget, APictureInUseOutlivesNewcomersAndEachNewcomerComesBackItself) {
    constexpr std::size_t kBudget = 4 * 40 * 40 * 4;  // about three of the pictures below
    text::TextRenderer text(fonts_);
    SpriteCache sprites(renderer_, text, 100000, kBudget);
    const Sprite box = Sprite::Box("box", Color::White(), 4.0f);
    sprites.BeginFrame();
    const SpriteCache::Texture kept = sprites.Exact(box, 40, 40, 1.0f, 0.0f);
    ASSERT_NE(kept.texture, nullptr);
    // Every frame uses the first picture again and makes a new one, which pushes another out.
    for (int w = 41; w < 64; ++w) {
        sprites.BeginFrame();
        EXPECT_EQ(sprites.Exact(box, 40, 40, 1.0f, 0.0f).serial, kept.serial) << w;
        const SpriteCache::Texture made = sprites.Exact(box, w, 40, 1.0f, 0.0f);
        EXPECT_EQ(made.width, w);
        EXPECT_NE(made.serial, kept.serial);
        EXPECT_LE(sprites.Bytes(), kBudget);
    }
}

TEST_F(CacheBudget, ANewScaleKeepsOnlyThePicturesOwnBitmapsAndTheEmoji) {
    text::TextRenderer text(fonts_);
    SpriteCache sprites(renderer_, text);
    const Sprite cat = Sprite::Emoji("🐱");
    const SpriteCache::Texture natural = sprites.Natural(cat);
    ASSERT_NE(natural.texture, nullptr) << text.LastError();
    sprites.Exact(cat, 40, 40, 1.0f, 0.0f);
    sprites.Exact(Sprite::Box("box", Color::White(), 4.0f), 50, 20, 1.0f, 12.5f);
    text::TextStyle style;
    ASSERT_NE(text.Render("cat", style), nullptr);
    EXPECT_EQ(sprites.Count(), 3u);

    sprites.DropSized();
    text.DropTextBlocks();
    EXPECT_EQ(sprites.Count(), 1u);
    EXPECT_EQ(sprites.Bytes(), static_cast<std::size_t>(natural.width) * natural.height * 4);
    EXPECT_EQ(sprites.Natural(cat).serial, natural.serial);
    EXPECT_FALSE(text.IsCached("cat", style));
    EXPECT_EQ(text.CachedCount(), 1u) << "the emoji bitmap stays";
}

TEST_F(CacheBudget, PartsThatDifferOnlyInSizeAndTurnEachKeepTheirOwnPicture) {
    // A figure part's turned pictures: a weak key hash let such keys share a slot, and each then
    // drove the other out on every frame it was drawn.
    text::TextRenderer text(fonts_);
    SpriteCache sprites(renderer_, text);
    const Sprite fur = Sprite::Box("fur", Color::White(), 3.0f);
    std::vector<std::uint64_t> serials;
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t i = 0;
        for (const int height : {24, 25}) {
            for (int halfDegrees = 0; halfDegrees < 160; ++halfDegrees, ++i) {
                const SpriteCache::Texture drawn =
                    sprites.Exact(fur, 15, height, 1.0f, static_cast<float>(halfDegrees) / 2.0f);
                ASSERT_NE(drawn.texture, nullptr);
                if (pass == 0) {
                    serials.push_back(drawn.serial);
                } else {
                    EXPECT_EQ(drawn.serial, serials[i]) << "15 x " << height << " turned "
                                                        << halfDegrees / 2.0f << " was made again";
                }
            }
        }
    }
    EXPECT_EQ(sprites.Count(), serials.size());
}

TEST_F(CacheBudget, AScreenLeftBehindIsGivenBackWhileWhatShowsInASlowLoopStays) {
    text::TextRenderer text(fonts_);
    SpriteCache sprites(renderer_, text);
    TextTextures texts(renderer_, text);
    text::TextStyle style;
    style.sizePx = 30.0f;
    const auto box = [](const std::string& name) {
        return Sprite::Box(name, Color::White(), 2.0f);
    };

    // The screen left behind: two large pictures and a text, drawn once, after the picture that
    // stays on show (so they are not simply the cache's oldest entries).
    sprites.BeginFrame();
    texts.BeginFrame();
    const std::uint64_t shownFirst = sprites.Exact(box("shown"), 120, 120, 1.0f, 0.0f).serial;
    sprites.Exact(box("left"), 200, 200, 1.0f, 0.0f);
    sprites.Exact(box("left"), 200, 201, 1.0f, 0.0f);
    texts.Get("a screen left behind", style);
    EXPECT_EQ(text.CachedCount(), 0u) << "the texture is the one copy of a text's pixels";

    // The screen on show: one picture and a text every frame, and a small one once in 150 frames
    // (gone with the screen left behind at first, since both lay idle, then kept).
    std::uint64_t shownSerial = 0, loopSerial = 0, shownText = 0;
    for (int frame = 0; frame <= 450; ++frame) {
        sprites.BeginFrame();
        texts.BeginFrame();
        const std::uint64_t shown = sprites.Exact(box("shown"), 120, 120, 1.0f, 0.0f).serial;
        const std::uint64_t said = texts.Get("on show", style).serial;
        if (frame == 0) {
            shownSerial = shown;
            shownText = said;
            EXPECT_EQ(shown, shownFirst);
        }
        EXPECT_EQ(shown, shownSerial);
        EXPECT_EQ(said, shownText);
        if (frame % 150 == 0) {
            const std::uint64_t loop = sprites.Exact(box("loop"), 20, 20, 1.0f, 0.0f).serial;
            if (frame == 150) loopSerial = loop;
            if (frame > 150) {
                EXPECT_EQ(loop, loopSerial) << "a slow loop's picture was made again";
            }
        }
    }
    EXPECT_EQ(sprites.Count(), 2u);
    EXPECT_EQ(sprites.Bytes(), std::size_t{120 * 120 + 20 * 20} * 4);
    EXPECT_EQ(texts.Count(), 1u);
}

}  // namespace
}  // namespace ww::render
