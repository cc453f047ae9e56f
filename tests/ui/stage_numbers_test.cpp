// A stage's number stands in the middle of its circle, measured on the drawn pixels: Latin and
// Persian digits sit differently in their line boxes, so only the ink tells.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "render/Display.h"
#include "support/GameFixture.h"

namespace ww {
namespace {

// The parameter is the language code the game starts in. The folders belong to the fixture, so
// they outlive the game, which is a local of the test body.
class StageNumbers : public ::testing::TestWithParam<const char*> {
  protected:
    test::TempFolders folders;
};

TEST_P(StageNumbers, StandInTheMiddleOfTheirCircles) {
    test::Game game(folders, GetParam());
    ASSERT_TRUE(game.built);
    // The Enter button takes no press during the first two seconds.
    game.Run(2.1f);
    ASSERT_TRUE(game.Tap("Canvas/StartPanel/EnterButton"));
    ASSERT_TRUE(game.Tap("Canvas/LobbyPanel/PagePanel/Sections/Section0"));
    game.Run(1.0f);

    constexpr int kWidth = 600, kHeight = 960;
    std::string error;
    auto display = render::Display::OpenOffscreen(kWidth, kHeight, &error);
    ASSERT_NE(display, nullptr) << error;
    camera::SetViewport({0, 0, 1, 1});
    display->Draw(*game.scene);
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(display->ReadPixels(&pixels, &error)) << error;
    // Ink is a pixel whose red (bits 16 to 23) and green (bits 8 to 15) are both below 140; blue
    // is not looked at.
    auto dark = [&](int x, int y) {
        const std::uint32_t p = pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
        return ((p >> 16) & 0xFF) < 140 && ((p >> 8) & 0xFF) < 140;
    };

    const float pxPerUnit = static_cast<float>(kWidth) / camera::kCanvasWidth;
    int measured = 0;
    for (int i = 0; i < 6; ++i) {
        const std::string path = "Canvas/SectionPanel/Stages/Stage" + std::to_string(i) + "/Number";
        if (!game.Shown(path)) continue;
        // The ink of the digits, inside the white circle.
        const Rect r = game.At(path).WorldRect();
        // Scans the middle 80 percent of the rectangle each way, leaving a tenth out at every
        // edge.
        const int x0 = static_cast<int>((r.x + 0.1f * r.w) * pxPerUnit);
        const int x1 = static_cast<int>((r.x + 0.9f * r.w) * pxPerUnit);
        const int y0 = static_cast<int>((r.y + 0.1f * r.h) * pxPerUnit);
        const int y1 = static_cast<int>((r.y + 0.9f * r.h) * pxPerUnit);
        // Starts the bounds crossed over, so an area without ink leaves top at y1 and bottom at y0
        // and fails the check below.
        int top = y1, bottom = y0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!dark(x, y)) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_LT(top, bottom) << path << " shows no number";
        // The added 1 counts the full height of the last row: ink in rows 10 to 19 spans 10 to 20,
        // and (10 + 19 + 1) / 2 gives 15.
        const float inkMiddle = (static_cast<float>(top + bottom) + 1.0f) / 2.0f;
        const float circleMiddle = (r.y + r.h / 2.0f) * pxPerUnit;
        const float side = r.h * pxPerUnit;
        // Two percent of the height: a circle 100 px tall allows less than 2 px.
        EXPECT_LT(std::fabs(inkMiddle - circleMiddle), 0.02f * side)
            << path << ": the digits' middle is " << inkMiddle - circleMiddle
            << " px from the circle's, which is " << side << " px tall";
        ++measured;
    }
    // Hidden stages are skipped above, so without this a screen showing none would pass.
    EXPECT_GT(measured, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, StageNumbers, ::testing::Values("en", "fa", "ja", "hi"));

}  // namespace
}  // namespace ww
