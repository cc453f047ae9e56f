/*
 * Opens SDL_ttf, the fonts and a renderer before each test and takes them down in reverse order,
 * since the renderer is built on the fonts and the fonts need the library still running.
 */
#pragma once

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "render/text/Fonts.h"
#include "render/text/TextRenderer.h"

namespace ww::test {

// The game's fonts and text renderer, opened for one test and closed after it.
class TextFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        fonts_ = std::make_unique<text::Fonts>();
        std::string error;
        ASSERT_TRUE(fonts_->Check(&error)) << error;
        renderer_ = std::make_unique<text::TextRenderer>(*fonts_);
    }
    // Also runs when SetUp stopped at a failed ASSERT, when either pointer may still be null.
    void TearDown() override {
        renderer_.reset();
        fonts_.reset();
        TTF_Quit();
    }

    int Width(std::string_view text, const text::TextStyle& style) {
        return renderer_->Measure(text, style).width;
    }

    std::unique_ptr<text::Fonts> fonts_;
    std::unique_ptr<text::TextRenderer> renderer_;
};

}  // namespace ww::test
