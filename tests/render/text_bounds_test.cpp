// One absurdly long word in a content file must not make an absurdly large surface: every text
// block stays within 16384 px a side and 64 MB, and what does not fit ends in an ellipsis.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/text/Fonts.h"
#include "render/text/TextRenderer.h"
#include "support/TextFixture.h"

namespace ww::text {
namespace {

// Sizes are in bytes, not letters: "가" takes 3 in UTF-8, so 300,000 of them make 900,000 bytes.
std::string Repeat(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

using TextBounds = test::TextFixture;

TEST_F(TextBounds, EveryBlockStaysWithinTheBoundAndSaysItWasCut) {
    // A wrap width of 0 leaves the text on one line. In the third case about 81 lines of 200 px
    // fill the height of 16384, so 9000 letters would need over 110 on a line of 1000 px: it has
    // to be cut.
    const struct {
        const char* name;
        std::string text;
        float sizePx;
        float wrapPx;
        bool cut;
    } cases[] = {
        {"6 MB of dog on one line", Repeat("dog", 2'000'000), 40.0f, 0.0f, true},
        {"900 KB Korean word on one line", Repeat("가", 300'000), 40.0f, 0.0f, true},
        {"a long word wrapped into too many lines", Repeat("dog", 3000), 200.0f, 1000.0f, true},
        {"5000 short words wrapped", Repeat("cat ", 5000), 32.0f, 800.0f, true},
        {"a wrap width beyond any surface", "Cat", 32.0f, 1e9f, false},
        {"a sentence", "The cat sleeps.", 32.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.sizePx = c.sizePx;
        style.wrapWidthPx = c.wrapPx;
        const TextRenderer::Layout layout = renderer_->LayOut(c.text, style);
        ASSERT_TRUE(layout.ok);
        EXPECT_LE(layout.width, 16384);
        EXPECT_LE(layout.height, 16384);
        // 16 << 20 is 16,777,216 pixels, which at 4 bytes each is the 64 MB. The product is
        // widened first because the checks above don't stop the test, and a huge layout could
        // overflow an int.
        EXPECT_LE(static_cast<long long>(layout.width) * layout.height, 16LL << 20);
        ASSERT_FALSE(layout.lines.empty());
        const auto& lastRuns = layout.lines.back().runs;
        ASSERT_FALSE(lastRuns.empty());
        // Works both ways: cut text must end in the ellipsis, and text that fits must not gain
        // one.
        EXPECT_EQ(lastRuns.back().run.utf8.ends_with("\u2026"), c.cut) << lastRuns.back().run.utf8;
        SDL_Surface* surface = renderer_->Render(c.text, style);
        ASSERT_NE(surface, nullptr) << renderer_->LastError();
        // Render must agree with LayOut, so callers can place a block by its layout before drawing
        // it.
        EXPECT_EQ(surface->w, layout.width);
        EXPECT_EQ(surface->h, layout.height);
    }
}

// The refusal is a null picture with the reason left in LastError, which is read right after the
// failed call.
TEST_F(TextBounds, AnEmojiPictureIsOneEmojiNotAThousand) {
    EXPECT_NE(renderer_->RenderEmoji("🐶"), nullptr) << renderer_->LastError();
    EXPECT_EQ(renderer_->RenderEmoji(Repeat("🐶", 1000)), nullptr);
    EXPECT_NE(renderer_->LastError().find("more than one emoji"), std::string::npos);
}

}  // namespace
}  // namespace ww::text
