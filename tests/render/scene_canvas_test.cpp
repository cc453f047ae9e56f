/*
 * Draws small scenes on an offscreen display and checks the pixels that come back. A test builds
 * nodes under the root, draws, and then samples single points or counts the pixels that are not
 * black in a rectangle given in canvas units. Unpainted canvas is black, so white or coloured
 * shapes stand out and stray ink is easy to find. The tests share the camera's process-wide
 * settings, which the fixture saves and restores around each one. Near edges the sampled points
 * and rectangles keep a few units away, so that rounding and soft edges do not decide a result.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Figure.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "render/Display.h"
#include "render/PngSurface.h"
#include "render/SpriteCache.h"

namespace ww::render {
namespace {

// Channels are ints, not bytes, so differences and sums of them neither wrap nor need casts.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A 3 : 4 offscreen screen, 600 x 800, with the 10 : 16 viewport in its middle (x 1/12, width
// 5/6): 50 px black bands left and right, half a pixel per canvas unit.
class CanvasTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 800;

    void SetUp() override {
        // The camera's viewport and screen size outlive the fixture, so they are kept here, before
        // the display opens, for TearDown to put back.
        savedViewport_ = camera::Viewport();
        savedWidth_ = camera::ScreenWidth();
        savedHeight_ = camera::ScreenHeight();
        std::string error;
        display_ = Display::OpenOffscreen(kWidth, kHeight, &error);
        ASSERT_NE(display_, nullptr) << error;
        camera::SetViewport({1.0f / 12.0f, 0.0f, 5.0f / 6.0f, 1.0f});
        Node& root = scene_.Root();
        root.size = {camera::kCanvasWidth, camera::kCanvasHeight};
        root.pivot = {0.0f, 0.0f};
    }
    void TearDown() override {
        display_.reset();
        camera::SetViewport(savedViewport_);
        camera::SetScreenSize(savedWidth_, savedHeight_);
    }

    // A child of `parent` covering `rect` (canvas units, relative to the parent's corner).
    static Node& Place(Node& parent, const std::string& name, Rect rect) {
        Node& node = parent.AddChild(name);
        node.anchor = {0.0f, 0.0f};
        node.pivot = {0.0f, 0.0f};
        node.position = {rect.x, rect.y};
        node.size = {rect.w, rect.h};
        return node;
    }
    // The colour goes into the sprite and leaves the picture's own `color` untouched, so a test
    // can still use that as a separate tint or alpha.
    static Picture& Paint(Node& node, Color color) {
        Picture& picture = node.AddComponent<Picture>();
        picture.sprite = Sprite::Box("plain", color, 0.0f);
        return picture;
    }

    // Must run before any pixel is read, since `pixels_` is empty until then. A failed assertion
    // here leaves only this helper, not the test that called it.
    void Draw() {
        display_->Draw(scene_);
        std::string error;
        ASSERT_TRUE(display_->ReadPixels(&pixels_, &error)) << error;
    }
    // Pixels are packed as 0xAARRGGBB, row after row without gaps; alpha is ignored. Nothing
    // checks the range, so x must stay below 600 and y below 800.
    Rgb PixelAt(int x, int y) const {
        const std::uint32_t p = pixels_[static_cast<size_t>(y) * kWidth + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
    // The pixel under a canvas point.
    Rgb CanvasPixel(float x, float y) const {
        // Half a pixel per unit, after the 50 px band: canvas (300, 300) is pixel (200, 150).
        return PixelAt(50 + static_cast<int>(x * 0.5f), static_cast<int>(y * 0.5f));
    }
    // A little above zero still counts as black, so faint edge pixels are not taken for ink.
    static bool IsBlack(Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }
    // Pixels in the canvas rectangle that are not black.
    int InkIn(Rect canvas) const {
        // The end column and row are left out. {100, 200, 300, 200} counts columns 100 to 249 and
        // rows 100 to 199, so neighbouring rectangles share no pixel.
        int ink = 0;
        for (int y = static_cast<int>(canvas.y * 0.5f);
             y < static_cast<int>((canvas.y + canvas.h) * 0.5f); ++y) {
            for (int x = 50 + static_cast<int>(canvas.x * 0.5f);
                 x < 50 + static_cast<int>((canvas.x + canvas.w) * 0.5f); ++x) {
                if (!IsBlack(PixelAt(x, y))) ++ink;
            }
        }
        return ink;
    }

    Scene scene_;
    std::unique_ptr<Display> display_;
    std::vector<std::uint32_t> pixels_;

  private:
    Rect savedViewport_;
    int savedWidth_ = 0, savedHeight_ = 0;
};

TEST_F(CanvasTest, PictureFillsItsWorldRectAndTheBandsStayBlack) {
    Paint(Place(scene_.Root(), "Background", {0, 0, 1000, 1600}), Color::White());
    Node& box = Place(scene_.Root(), "Box", {200, 400, 400, 300});
    Paint(box, Color{1, 0, 0, 1});
    const Rect world = box.WorldRect();
    Draw();

    // The middle of the box, canvas (400, 550), is pixel (250, 275). Low green tells red from the
    // white beneath it, which has full red too.
    const Rgb inside = CanvasPixel(world.x + world.w / 2, world.y + world.h / 2);
    EXPECT_GT(inside.r, 240);
    EXPECT_LT(inside.g, 16);
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{
             {world.x + 4, world.y + 4}, {world.x + world.w - 4, world.y + world.h - 4}}) {
        EXPECT_GT(CanvasPixel(x, y).r, 240);
        EXPECT_LT(CanvasPixel(x, y).g, 16) << x << "," << y;
    }
    // Just outside the box the white background shows.
    const Rgb beside = CanvasPixel(world.x - 6, world.y + world.h / 2);
    EXPECT_GT(beside.g, 240);
    // The bands: columns 0..49 and 550..599 are black on every row; the viewport starts at 50.
    for (const int y : {0, 300, 799}) {
        EXPECT_TRUE(IsBlack(PixelAt(0, y)));
        EXPECT_TRUE(IsBlack(PixelAt(49, y)));
        EXPECT_TRUE(IsBlack(PixelAt(550, y)));
        EXPECT_TRUE(IsBlack(PixelAt(599, y)));
        // The first and last columns of the viewport are painted, so the bands are exactly 50 px
        // wide and cover none of the canvas.
        EXPECT_GT(PixelAt(50, y).g, 240);
        EXPECT_GT(PixelAt(549, y).g, 240);
    }
}

TEST_F(CanvasTest, GroupsMultiplyTheAlphaOfTheirSubtree) {
    struct Case {
        std::vector<float> groups;  // outermost first
        float pictureAlpha;
        int expected;  // grey level of a white box over black
    };
    // The expected grey is 255 times the product of the alphas: two groups of 0.5 give 63.75,
    // about 64, and so does one group of 0.5 over a picture of 0.5. A single zero anywhere gives
    // black.
    const std::vector<Case> cases = {
        {{}, 1.0f, 255},    {{0.5f}, 1.0f, 128},     {{0.5f, 0.5f}, 1.0f, 64},
        {{0.5f}, 0.5f, 64}, {{1.0f, 0.0f}, 1.0f, 0},
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.Root().size = {1000, 1600};
        scene.Root().pivot = {0, 0};
        Node* parent = &scene.Root();
        for (size_t i = 0; i < c.groups.size(); ++i) {
            // `parent` moves down to the new node, so each group lies inside the one before and
            // the box inside the last.
            parent = &Place(*parent, "G" + std::to_string(i), {0, 0, 1000, 1600});
            parent->AddComponent<Group>().alpha = c.groups[i];
        }
        Paint(Place(*parent, "Box", {100, 100, 400, 400}), Color{1, 1, 1, c.pictureAlpha});
        display_->Draw(scene);
        std::string error;
        ASSERT_TRUE(display_->ReadPixels(&pixels_, &error)) << error;
        const Rgb grey = CanvasPixel(300, 300);
        // A few levels are allowed for, as alpha and blending are rounded to whole steps.
        EXPECT_NEAR(grey.r, c.expected, 3)
            << "groups " << c.groups.size() << ", picture alpha " << c.pictureAlpha;
        EXPECT_NEAR(grey.g, c.expected, 3);
    }
}

TEST_F(CanvasTest, HiddenNodesDrawNothing) {
    // Three ways of not being seen, in areas that do not overlap: the node itself inactive (upper
    // left), its parent inactive (upper right), and a parent group with alpha 0 (lower half).
    // White in one of these areas names the case that failed.
    Node& hidden = Place(scene_.Root(), "Hidden", {0, 0, 500, 800});
    Paint(hidden, Color::White());
    hidden.SetActive(false);
    Node& parentHidden = Place(scene_.Root(), "Parent", {500, 0, 500, 800});
    parentHidden.SetActive(false);
    Paint(Place(parentHidden, "Child", {0, 0, 500, 800}), Color::White());
    Node& faded = Place(scene_.Root(), "Faded", {0, 800, 1000, 800});
    faded.AddComponent<Group>().alpha = 0.0f;
    Paint(Place(faded, "Child", {0, 0, 1000, 800}), Color::White());
    Draw();
    EXPECT_EQ(InkIn({0, 0, 1000, 1600}), 0);
}

TEST_F(CanvasTest, ButtonsTintTheirPictureWhenHeldOrDisabled) {
    Node& node = Place(scene_.Root(), "Button", {100, 100, 400, 400});
    Paint(node, Color::White());
    Button& button = node.AddComponent<Button>();
    // White times the tint gives the grey to expect: 0.5 is about 128 and 0.25 about 64, far
    // enough apart to tell which tint was used.
    button.pressedTint = {0.5f, 0.5f, 0.5f, 1.0f};
    button.disabledTint = {0.25f, 0.25f, 0.25f, 1.0f};

    Draw();
    EXPECT_GT(CanvasPixel(300, 300).r, 250);
    button.SetHeld(true);
    Draw();
    EXPECT_NEAR(CanvasPixel(300, 300).r, 128, 3);
    // The hold is never released, so this also shows that the disabled tint wins over the pressed
    // one.
    button.interactable = false;
    Draw();
    EXPECT_NEAR(CanvasPixel(300, 300).r, 64, 3);
}

TEST_F(CanvasTest, LabelsSitInTheirRectByAlignmentAndDirection) {
    struct Case {
        const char* text;
        int language;
        TextAlign align;
        bool inkLeft;
        bool inkRight;
    };
    // Auto follows the language: the English word goes to the left, the Persian one to the right.
    // The centred text is long enough to reach both outer parts of the rectangle.
    const std::vector<Case> cases = {
        {"cat", 1, TextAlign::Left, true, false},
        {"cat", 1, TextAlign::Right, false, true},
        {"cat", 1, TextAlign::Auto, true, false},
        {"گربه", 4, TextAlign::Auto, false, true},
        {"고양이 고양이", 0, TextAlign::Center, true, true},
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.Root().size = {1000, 1600};
        scene.Root().pivot = {0, 0};
        Node& node = Place(scene.Root(), "Label", {100, 200, 800, 200});
        Label& label = node.AddComponent<Label>();
        label.text = c.text;
        label.language = c.language;
        label.align = c.align;
        label.color = Color::White();
        label.fontSize = 80.0f;
        // Kept on one line, so that the alignment alone decides where the ink falls.
        label.wrap = false;
        display_->Draw(scene);
        std::string error;
        ASSERT_TRUE(display_->ReadPixels(&pixels_, &error)) << error;
        // The label's 800 units are split into 300 at the left, 200 in the middle and 300 at the
        // right. A short word at either end stays within its own part.
        const int left = InkIn({100, 200, 300, 200});
        const int middle = InkIn({400, 200, 200, 200});
        const int right = InkIn({600, 200, 300, 200});
        EXPECT_EQ(left > 0, c.inkLeft) << c.text << " align " << static_cast<int>(c.align);
        EXPECT_EQ(right > 0, c.inkRight) << c.text << " align " << static_cast<int>(c.align);
        if (c.align == TextAlign::Center) {
            EXPECT_GT(middle, 0) << c.text;
        }
        // Vertically centred: nothing in the rows above or below the node.
        EXPECT_EQ(InkIn({0, 0, 1000, 200}) + InkIn({0, 400, 1000, 1200}), 0) << c.text;
    }
}

TEST_F(CanvasTest, LabelsStandInTheMiddleOfTheirRectInEveryScript) {
    // Each script's line box leaves its own room above and below the letters; the letters
    // themselves stand in the middle. Words whose ink is their letters' (no descenders, no
    // marks above the Devanagari headline).
    struct Case {
        const char* text;
        int language;
    };
    const std::vector<Case> cases = {
        {"HOUSE", 1}, {"Animals", 1}, {"12", 1},   {"जानवर", 3}, {"घर", 3},
        {"設定", 2},  {"準備中", 2},  {"選項", 5}, {"집", 0},    {"동물", 0},
        {"خانه", 4},  {"غذا", 4},     {"۱۲", 4},
    };
    // The tolerance below is 0.04 of this size, so 60 px text may stand at most 2.4 px off the
    // middle.
    constexpr float kFontSize = 120.0f;  // 60 px
    for (const Case& c : cases) {
        Scene scene;
        scene.Root().size = {1000, 1600};
        scene.Root().pivot = {0, 0};
        const Rect rect{100, 400, 800, 240};
        Node& node = Place(scene.Root(), "Label", rect);
        Label& label = node.AddComponent<Label>();
        label.text = c.text;
        label.language = c.language;
        label.color = Color::White();
        label.fontSize = kFontSize;
        label.wrap = false;
        display_->Draw(scene);
        std::string error;
        ASSERT_TRUE(display_->ReadPixels(&pixels_, &error)) << error;
        // Starting values that no row can have: if nothing is drawn, top stays greater than bottom
        // and the assertion after the loops fails.
        int top = kHeight, bottom = -1;
        for (int y = 0; y < kHeight; ++y) {
            // Only the viewport's columns are searched; the bands hold no letters.
            for (int x = 50; x < 550; ++x) {
                const Rgb p = PixelAt(x, y);
                // Pixels with a mean level under 96 are passed over, so the faint outer rim of the
                // smoothed letters does not stretch the measured height.
                if (p.r + p.g + p.b < 3 * 96) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_LE(top, bottom) << c.text;
        // Rows are one pixel high, so the lower edge is bottom + 1. Ink in rows 240 to 279 has its
        // middle at 260, just where this rectangle has its own: (400 + 120) / 2.
        const float inkMiddle = (static_cast<float>(top + bottom) + 1.0f) / 2.0f;
        const float rectMiddle = (rect.y + rect.h / 2.0f) * 0.5f;
        const float px = kFontSize * 0.5f;
        EXPECT_LT(std::fabs(inkMiddle - rectMiddle), 0.04f * px)
            << c.text << ": its letters' middle is " << inkMiddle - rectMiddle
            << " px from the middle of its rect";
    }
}

TEST_F(CanvasTest, WrappedLabelsStayInsideTheNodeWidth) {
    Node& node = Place(scene_.Root(), "Label", {300, 200, 400, 800});
    Label& label = node.AddComponent<Label>();
    // At this size the sentence is far wider than 400 units, so it has to break to fit.
    label.text = "the cat sleeps on the warm mat all afternoon";
    label.color = Color::White();
    label.fontSize = 60.0f;
    label.wrap = true;
    Draw();
    EXPECT_GT(InkIn({300, 200, 400, 800}), 0);
    // The node spans 300 to 700. The areas on both sides stop 4 units (2 px) short of it, to leave
    // room for soft letter edges.
    EXPECT_EQ(InkIn({0, 0, 296, 1600}) + InkIn({704, 0, 296, 1600}), 0);
}

TEST_F(CanvasTest, SlidersFillToTheirNormalisedValue) {
    Node& node = Place(scene_.Root(), "Bar", {100, 500, 800, 100});
    Slider& slider = node.AddComponent<Slider>();
    // 25 of 50 is half, so the bar from 100 to 900 is filled up to 500. The two samples, at 300
    // and 700, lie in the middle of each half.
    slider.maxValue = 50.0f;
    slider.value = 25.0f;
    slider.backColor = Color{0, 0, 1, 1};
    // Both ends of the gradient are the same red, so the colour does not depend on where along it
    // the fill is sampled.
    slider.fill = Gradient{{{0.0f, Color{1, 0, 0, 1}}, {1.0f, Color{1, 0, 0, 1}}}};
    Draw();
    const Rgb filled = CanvasPixel(300, 550);
    const Rgb empty = CanvasPixel(700, 550);
    EXPECT_GT(filled.r, 240);
    EXPECT_LT(filled.b, 16);
    EXPECT_GT(empty.b, 240);
    EXPECT_LT(empty.r, 16);
    // Round ends: the corners of the node rectangle stay dark.
    EXPECT_TRUE(IsBlack(CanvasPixel(102, 502)));
    // This point is inside the node's rectangle, 4 units from its lower right corner, yet outside
    // the bar's rounded end.
    EXPECT_TRUE(IsBlack(CanvasPixel(896, 596)));
}

TEST_F(CanvasTest, ScrollViewsClipTheirContent) {
    Node& view = Place(scene_.Root(), "List", {200, 400, 600, 400});
    // The view's `content` is not assigned here, so the clipping has to come from being a child of
    // this node.
    view.AddComponent<ScrollView>();
    // The content spans 100 to 900 across and 300 to 1500 down, past the view's edges (200 to 800,
    // 400 to 800) on each side, so there is something to cut off.
    Paint(Place(view, "Content", {-100, -100, 800, 1200}), Color::White());
    Draw();
    EXPECT_GT(CanvasPixel(500, 600).r, 240);
    // Above, below and to the left, the white must end at the view; each area stops 4 units (2 px)
    // short of its edge.
    EXPECT_EQ(InkIn({0, 0, 1000, 396}), 0);
    EXPECT_EQ(InkIn({0, 804, 1000, 796}), 0);
    EXPECT_EQ(InkIn({0, 400, 196, 400}), 0);
}

TEST_F(CanvasTest, APlayingTriggerScalesItsNodeAroundThePivot) {
    Node& node = Place(scene_.Root(), "Bubble", {400, 700, 200, 200});
    // The pivot moves to the centre and the position with it, so the node still covers 400 to 600
    // by 700 to 900. With the pivot left at the corner it would grow to the right and down only.
    node.pivot = {0.5f, 0.5f};
    node.position = {500, 800};
    Paint(node, Color::White());
    Trigger& trigger = node.AddComponent<Trigger>();
    Draw();
    // At rest the strip just left of the node is empty, so ink found there later comes from the
    // scaling.
    EXPECT_EQ(InkIn({380, 680, 16, 240}), 0);

    trigger.SetTrigger("Bubble");
    trigger.Update(trigger.duration * 0.33f);  // the top of the pop, 1.15 times
    // Makes sure the pop is near its top; otherwise the strips below could be empty for want of
    // scale rather than through a drawing error.
    ASSERT_GT(trigger.ScaleNow(), 1.1f);
    Draw();
    // 230 units wide around the same centre: 15 units now show on each side.
    EXPECT_GT(InkIn({388, 700, 8, 200}), 0);
    EXPECT_GT(InkIn({604, 700, 8, 200}), 0);
    // The scaled node starts at 385, so the strip from 370 to 380 must stay empty: it grows by no
    // more than its scale.
    EXPECT_EQ(InkIn({370, 660, 10, 280}), 0);
}

TEST_F(CanvasTest, PicturesKeepTheirAspectWhenAsked) {
    // A red picture twice as wide as it is high, shown in a square.
    const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                      ("ww-canvas-" + std::to_string(::getpid()) + ".png");
    {
        // The surface is freed at the end of this block, so the picture that is drawn can come
        // only from the saved file.
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface.get(), nullptr, 0xFFFF0000u);
        std::string error;
        ASSERT_TRUE(render::SavePngSurface(surface.get(), png, &error)) << error;
    }
    Node& node = Place(scene_.Root(), "Picture", {200, 400, 600, 600});
    Picture& picture = node.AddComponent<Picture>();
    picture.sprite.kind = Sprite::Kind::Image;
    picture.sprite.name = "wide";
    picture.sprite.source = png.string();
    picture.preserveAspect = true;
    // Twice as wide as high in a 600 x 600 square: the picture is 600 x 300, from y 550 to 850,
    // with empty space above and below.
    Draw();
    EXPECT_GT(CanvasPixel(500, 700).r, 240);    // centre
    EXPECT_EQ(InkIn({200, 400, 600, 140}), 0);  // above the 600 x 300 band
    EXPECT_EQ(InkIn({200, 860, 600, 140}), 0);  // below it
    // Four square units make one pixel, so the inner band of 600 x 280 holds 42000 pixels. Nine
    // tenths of them, 37800, must be painted.
    EXPECT_GT(InkIn({200, 560, 600, 280}), 600 * 280 / 4 * 9 / 10);

    picture.preserveAspect = false;
    Draw();
    // This point was in the empty space above the band; filled now, it shows the picture stretched
    // over the whole square.
    EXPECT_GT(CanvasPixel(500, 420).r, 240);
    std::filesystem::remove(png);
}

TEST_F(CanvasTest, EmojiPicturesDrawInColour) {
    Node& node = Place(scene_.Root(), "Cat", {300, 500, 400, 400});
    node.AddComponent<Picture>().sprite = Sprite::Emoji("🐱");
    Draw();
    int colourful = 0;
    // These are the node's own pixels: units 300 to 700 across give columns 200 to 399 after the
    // band, and 500 to 900 down give rows 250 to 449.
    for (int y = 250; y < 450; ++y) {
        for (int x = 200; x < 400; ++x) {
            const Rgb c = PixelAt(x, y);
            // Greys have equal channels, so a gap of more than 40 means real colour. A glyph drawn
            // in one grey or white would count nothing.
            if (std::abs(c.r - c.g) > 40 || std::abs(c.g - c.b) > 40) ++colourful;
        }
    }
    EXPECT_GT(colourful, 1000);
}

TEST_F(CanvasTest, FiguresDrawTheirPartsInTheNodeRect) {
    FigureAsset asset;
    asset.name = "block";
    asset.width = 400;
    asset.height = 400;
    FigurePart body;
    body.name = "body";
    // The part, the asset and the node are the same size, so the figure needs no scaling and its
    // one part should fill the node.
    body.size = {400, 400};
    body.sprite = Sprite::Box("body", Color{0, 1, 0, 1}, 0.0f);
    asset.parts.push_back(body);
    Node& node = Place(scene_.Root(), "Figure", {300, 600, 400, 400});
    // The component is given the asset's address, so the asset has to stay alive while the scene
    // is drawn.
    node.AddComponent<FigureDisplay>(&asset);
    Draw();
    EXPECT_GT(CanvasPixel(500, 800).g, 240);
    EXPECT_EQ(InkIn({0, 0, 1000, 596}), 0);
}

TEST_F(CanvasTest, ScreenshotsArePngsOfTheLastFrame) {
    Paint(Place(scene_.Root(), "Box", {0, 0, 1000, 1600}), Color{0, 0, 1, 1});
    Draw();
    // The process id in the name keeps test processes running at the same time from writing over
    // each other's picture.
    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("ww-shot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(display_->SaveScreenshot(png, &error)) << error;
    std::string loadError;
    SurfacePtr loaded = render::LoadPngSurface(png, &loadError);
    ASSERT_NE(loaded, nullptr) << loadError;
    EXPECT_EQ(loaded->w, kWidth);
    EXPECT_EQ(loaded->h, kHeight);
    // A loaded PNG may have another pixel layout; it is converted first so that the words read
    // below are known to be ARGB.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_NE(argb, nullptr);
    const auto* row = static_cast<const std::uint32_t*>(argb->pixels);
    // Both samples are from the top row: column 0 is in the left band and column 300 in the middle
    // of the canvas. The mask drops alpha.
    EXPECT_EQ(row[0] & 0xFFFFFFu, 0u);           // band
    EXPECT_EQ(row[300] & 0xFFFFFFu, 0x0000FFu);  // canvas
    std::filesystem::remove(png);

    // Saving into a folder that does not exist must fail by its return value, and the message must
    // name the path that was asked for.
    EXPECT_FALSE(display_->SaveScreenshot("/nonexistent-folder/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

TEST(Offscreen, RefusesAnImpossibleSizeWithAReason) {
    std::string error;
    // A width of zero gives a null display and a message holding both sizes, so the caller can
    // tell what was refused.
    EXPECT_EQ(Display::OpenOffscreen(0, 100, &error), nullptr);
    EXPECT_NE(error.find("0 x 100"), std::string::npos) << error;
}

// Middle sizes round up by at most a sixteenth of an octave; small and large ones are exact.
TEST(SpriteCacheBuckets, RoundUpByAtMostAStepBetweenSmallAndLarge) {
    struct Case {
        float px;
        int bucket;
    };
    // In the middle range the step is a sixteenth of the power of two below: from 32 it is 2, so
    // 33 becomes 34; from 64 it is 4, so 101 becomes 104; from 128 it is 8, so 250 becomes 256.
    // Outside it a size goes up to the next whole pixel, as 31.2 to 32 and 300.2 to 301. Zero
    // stays zero, and huge sizes stop at 16384.
    for (const Case& c : std::vector<Case>{{0.0f, 0},
                                           {0.4f, 1},
                                           {31.2f, 32},
                                           {33.0f, 34},
                                           {100.0f, 100},
                                           {101.0f, 104},
                                           {250.0f, 256},
                                           {300.2f, 301},
                                           {1000.0f, 1000},
                                           {1025.0f, 1025},
                                           {1e9f, 16384}}) {
        EXPECT_EQ(SpriteCache::SizeBucket(c.px), c.bucket) << c.px;
    }
}

}  // namespace
}  // namespace ww::render

namespace ww::render {
namespace {

// A full-screen opaque panel hides what lies beneath it: those nodes are not drawn at all,
// while a panel with round corners or some transparency lets them through.
TEST_F(CanvasTest, AnOpaqueFullPanelHidesWhatLiesBeneath) {
    Node& canvas = Place(scene_.Root(), "Canvas", {0, 0, 1000, 1600});
    Node& below = Place(canvas, "Below", {100, 100, 300, 300});
    Picture& belowPicture = Paint(below, Color::Hex(0xFF0000));
    // This sprite differs from the cover's in name, colour and shape, so drawing it adds an entry
    // of its own to the sprite cache.
    belowPicture.sprite = Sprite::Box("beneath", Color::Hex(0xFF0000), 30.0f);
    Node& panel = Place(canvas, "Panel", {0, 0, 1000, 1600});
    Picture& cover = Paint(panel, Color::Hex(0x00FF00));
    Draw();
    EXPECT_EQ(CanvasPixel(250, 250).g, 255);
    // The number of sprites made while the cover is opaque. The colour alone cannot show that the
    // lower node was skipped, since it would be painted over in any case; the count can.
    const size_t hidden = display_->Canvas().Sprites().Count();

    cover.color.a = 0.5f;  // see-through: what lies beneath is drawn again
    // Both counts have to start from empty caches; entries left from the first drawing could
    // otherwise make the second count larger by themselves.
    display_->Canvas().ClearCaches();
    Draw();
    EXPECT_GT(display_->Canvas().Sprites().Count(), hidden);
    // Half of the red beneath shows through the green, about 128, well above the limit.
    EXPECT_GT(CanvasPixel(250, 250).r, 100);
}

}  // namespace
}  // namespace ww::render
