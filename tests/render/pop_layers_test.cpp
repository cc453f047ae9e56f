// A popping button is drawn as one layer, made once from its parts at rest and stretched to
// each frame's size. The retained-vs-full comparison draws layers both ways and cannot see
// whether a layer looks like its parts: here each frame of a pop is compared with the same
// frame drawn part by part, the layer following a part that changes, and nothing kept after.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "render/Display.h"

namespace ww::render {
namespace {

// Per channel, out of 255.
constexpr int kTolerance = 8;
// A frame of the pop drawn part by part stretches each part on its own fraction of a pixel, and
// makes its shapes at a size a little larger than drawn: against it, an edge may lie up to two
// pixels away and be drawn a little softer or sharper. A pixel is compared with the range of
// the other picture's 5 x 5 pixels around it.
constexpr int kPopTolerance = 64;
constexpr int kReach = 2;
// The button at the top of its pop, with room for the reach (pixels).
constexpr SDL_Rect kAround{180, 380, 240, 200};

class PopLayersTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 960;

    void SetUp() override {
        savedViewport_ = camera::Viewport();
        savedWidth_ = camera::ScreenWidth();
        savedHeight_ = camera::ScreenHeight();
        std::string error;
        display_ = Display::OpenOffscreen(kWidth, kHeight, &error);
        ASSERT_NE(display_, nullptr) << error;
        camera::SetViewport({0, 0, 1, 1});
        Node& root = scene_.Root();
        root.size = {camera::kCanvasWidth, camera::kCanvasHeight};
        root.pivot = {0.0f, 0.0f};
        Place(root, "Background", {0, 0, 1000, 1600}, {500, 800}).AddComponent<Picture>().sprite =
            Sprite::Box("bg", Color::Hex(0x3050A0), 0.0f, Color::Hex(0xA03050));
        // Translucent like the lobby's page panel: what lies beneath shows through it.
        Place(root, "Panel", {60, 500, 880, 700}, {500, 850}).AddComponent<Picture>().sprite =
            Sprite::Box("panel", Color::Hex(0xFFFBF4, 0.72f), 56.0f);

        button_ = &Place(root, "Button", {0, 0, 280, 216}, {500, 800});
        Sprite slot = Sprite::Box("slot", Color::Hex(0xFFD37A), 36.0f, Color::Hex(0xF2A93B));
        slot.stroke = Color::Hex(0xB07A20);
        slot.strokeWidth = 4.0f;
        button_->AddComponent<Picture>().sprite = slot;
        button_->AddComponent<Button>();
        trigger_ = &button_->AddComponent<Trigger>();
        Node& plate = Place(*button_, "Plate", {8, 112, 264, 96}, {140, 160});
        plate.AddComponent<Picture>().sprite = Sprite::Box("plate", Color::White(), 30.0f);
        label_ = &plate.AddComponent<Label>();
        label_->text = "Animals 동물";
        label_->fontSize = 42.0f;
        label_->color = Color::Hex(0x2B2B3A);
        Node& icon = Place(*button_, "Icon", {92, 16, 96, 96}, {140, 64});
        icon.AddComponent<Picture>().sprite = Sprite::Emoji("🐱");
    }
    void TearDown() override {
        display_.reset();
        camera::SetViewport(savedViewport_);
        camera::SetScreenSize(savedWidth_, savedHeight_);
    }

    static Node& Place(Node& parent, const std::string& name, Rect rect, Vec2 centre) {
        Node& node = parent.AddChild(name);
        node.anchor = {0.0f, 0.0f};
        node.pivot = {0.5f, 0.5f};
        node.position = centre;
        node.size = {rect.w, rect.h};
        return node;
    }

    std::vector<std::uint32_t> Drawn(bool layered, bool hiding = true) {
        display_->Canvas().Layers().SetEnabled(layered);
        FrameComposer& composer = display_->Canvas().Composer();
        composer.Invalidate();
        composer.SetHiding(hiding);
        display_->Draw(scene_);
        composer.SetHiding(true);
        std::vector<std::uint32_t> pixels;
        std::string error;
        EXPECT_TRUE(display_->ReadPixels(&pixels, &error)) << error;
        return pixels;
    }

    // The worst distance of a pixel of `a`, per channel, from the range of `b` around it.
    static int Distance(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                        int reach) {
        int worst = 0;
        for (int y = kAround.y; y < kAround.y + kAround.h; ++y) {
            for (int x = kAround.x; x < kAround.x + kAround.w; ++x) {
                const std::uint32_t p = a[static_cast<std::size_t>(y) * kWidth + x];
                for (const int shift : {0, 8, 16}) {
                    const int v = static_cast<int>((p >> shift) & 0xFF);
                    int low = 255, high = 0;
                    for (int dy = -reach; dy <= reach; ++dy) {
                        for (int dx = -reach; dx <= reach; ++dx) {
                            const std::uint32_t q =
                                b[static_cast<std::size_t>(y + dy) * kWidth + x + dx];
                            const int w = static_cast<int>((q >> shift) & 0xFF);
                            low = std::min(low, w);
                            high = std::max(high, w);
                        }
                    }
                    worst = std::max({worst, low - v, v - high});
                }
            }
        }
        return worst;
    }
    // Drawn as one layer and part by part, each within reach of the other.
    void ExpectAlike(const std::string& when) {
        // The layer first: it is the one made at the last call, if nothing changed since.
        const std::vector<std::uint32_t> layer = Drawn(true);
        const std::vector<std::uint32_t> parts = Drawn(false);
        EXPECT_LE(Distance(layer, parts, kReach), kPopTolerance) << when;
        EXPECT_LE(Distance(parts, layer, kReach), kPopTolerance) << when;
        // Its opaque box is opaque: copied plainly there, it gives what blending gives.
        EXPECT_LE(Distance(layer, Drawn(true, false), 0), kTolerance) << when;
    }

    Scene scene_;
    std::unique_ptr<Display> display_;
    Node* button_ = nullptr;
    Trigger* trigger_ = nullptr;
    Label* label_ = nullptr;

  private:
    Rect savedViewport_;
    int savedWidth_ = 0, savedHeight_ = 0;
};

TEST_F(PopLayersTest, AtRestALayerIsItsPartsDrawnTogether) {
    const std::vector<std::uint32_t> still = Drawn(true);
    trigger_->SetTrigger("Bubble");  // the pop's first moment, at its rest size
    ASSERT_EQ(trigger_->ScaleNow(), 1.0f);
    const std::vector<std::uint32_t> layer = Drawn(true);
    EXPECT_EQ(display_->Canvas().Layers().Count(), 1u);
    EXPECT_LE(Distance(layer, still, 0), kTolerance);
    EXPECT_LE(Distance(layer, Drawn(true, false), 0), kTolerance);
}

TEST_F(PopLayersTest, EachFrameOfAPopLooksAsItsPartsDrawnOneByOne) {
    display_->Draw(scene_);
    trigger_->SetTrigger("Bubble");
    const float step = 1.0f / 30.0f;
    for (float t = 0.0f; t < trigger_->duration; t += step) {
        ASSERT_TRUE(trigger_->IsPlaying());
        ExpectAlike("at " + std::to_string(trigger_->Progress()) + " of the pop");
        EXPECT_EQ(display_->Canvas().Layers().Count(), 1u);
        trigger_->Update(step);
    }
}

TEST_F(PopLayersTest, ALayerFollowsAPartThatChangesAndIsGivenBackWhenThePopEnds) {
    display_->Draw(scene_);
    trigger_->SetTrigger("Bubble");
    trigger_->Update(trigger_->duration * 0.3f);
    ExpectAlike("before the change");
    label_->text = "Food 음식";
    ExpectAlike("after the label changed");
    button_->GetComponent<Picture>()->color = Color{0.6f, 0.9f, 0.6f, 1.0f};
    ExpectAlike("after the tint changed");

    trigger_->Update(trigger_->duration);
    ASSERT_FALSE(trigger_->IsPlaying());
    display_->Draw(scene_);
    EXPECT_EQ(display_->Canvas().Layers().Count(), 0u);
    EXPECT_EQ(display_->Canvas().Layers().Bytes(), 0u);
}

}  // namespace
}  // namespace ww::render
