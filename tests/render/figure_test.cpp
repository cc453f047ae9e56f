/*
 * Checks the cat's figure asset and the code that draws figures, first as data, then in motion,
 * then as pixels. Tests of the cat parse it afresh from the assets folder and give each
 * FigureDisplay a raw pointer to it, so the asset has to outlive its displays. A display is given
 * a skin and an animation, moved on by Update and handed to DrawFigure, which issues its drawing
 * through a Painter. One painter here rasterises shapes into a surface for pixel checks and PNG
 * sheets; the other records the calls so that positions, sizes and alphas can be compared as
 * numbers.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/PngSurface.h"
#include "platform/Figure.h"
#include "platform/Json.h"
#include "platform/Storage.h"
#include "render/FigureDraw.h"
#include "render/Shapes.h"

namespace ww::render {
namespace {

// Surfaces come from SDL and must go back through SDL_FreeSurface, not delete. The struct is
// stateless, and unique_ptr does not call it for a null pointer.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

const std::filesystem::path kAssets = WW_SOURCE_ASSETS;

// Returns null once a failure is recorded, so callers assert on the result before using it. The
// checks are EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
// function that returns one.
std::unique_ptr<FigureAsset> LoadCat() {
    const auto text = storage::ReadTextFile(kAssets / "figures" / "cat.json");
    EXPECT_TRUE(text) << "assets/figures/cat.json cannot be read";
    if (!text) return nullptr;
    std::string error;
    auto asset = ParseFigureAsset(*text, &error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

// Gives 0 when the file is missing or does not parse. The caller asserts a count above 0, since a
// loop over no skins would otherwise pass without checking anything.
size_t SkinRecordCount() {
    const auto text = storage::ReadTextFile(kAssets / "skins.json");
    EXPECT_TRUE(text);
    const auto doc = text ? json::Parse(*text) : std::nullopt;
    EXPECT_TRUE(doc && doc->is_array());
    return doc ? doc->size() : 0;
}

// Draws into a software surface the way the canvas does: each shape rasterised at its size in
// pixels (one pixel a canvas unit here), then turned and blended by an SDL renderer.
class RasterPainter : public Painter {
  public:
    // The renderer writes straight into the target's pixels, so the surface has to outlive the
    // painter.
    explicit RasterPainter(SDL_Surface* target) : renderer_(SDL_CreateSoftwareRenderer(target)) {}
    ~RasterPainter() override { SDL_DestroyRenderer(renderer_); }
    // A copy would hold the same renderer and destroy it a second time.
    RasterPainter(const RasterPainter&) = delete;
    RasterPainter& operator=(const RasterPainter&) = delete;

    // Goes from shape to surface to texture for each call and keeps nothing between calls. A shape
    // that cannot be made is left out silently, so it shows up as missing pixels rather than as an
    // error.
    void DrawSprite(const Sprite& sprite, const Rect& rect, float rotationDegrees, Color tint,
                    float alpha) override {
        // Shapes are rasterised at whole pixels: 10.4 becomes 10, and a side under half a pixel
        // rounds to 0 and is not drawn.
        const int w = static_cast<int>(std::lround(rect.w));
        const int h = static_cast<int>(std::lround(rect.h));
        if (w < 1 || h < 1) return;
        SurfacePtr shape(RasterizeShape(sprite, w, h, 1.0f));
        if (!shape) return;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, shape.get());
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
        SDL_SetTextureAlphaMod(texture, Byte(alpha));
        // Shares the rounding difference between both sides so the centre does not move. A width
        // of 10.4 drawn as 10 starts 0.2 further right; without this, parts would drift against
        // each other by fractions of a pixel.
        const SDL_FRect at{rect.x + (rect.w - w) / 2.0f, rect.y + (rect.h - h) / 2.0f,
                           static_cast<float>(w), static_cast<float>(h)};
        // The null centre makes SDL turn the picture about the middle of its rectangle, which is
        // why that middle has to be exact.
        SDL_RenderCopyExF(renderer_, texture, nullptr, &at, rotationDegrees, nullptr,
                          SDL_FLIP_NONE);
        SDL_DestroyTexture(texture);
    }
    // Labels are left out of the raster pictures; the recording painter is the one that checks
    // them.
    void DrawText(const std::string&, float, Color, const Rect&, float, float, bool) override {}

  private:
    // Clamps before scaling, because a value past 1 would wrap round in eight bits. So 1.2 gives
    // 255, 0.5 gives 128 and a negative value gives 0.
    static Uint8 Byte(float v) {
        return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    }
    SDL_Renderer* renderer_;
};

constexpr std::uint32_t kBackdrop = 0xFFFFF4E6;  // the lobby's warm cream

// The fill value is a raw pixel, so kBackdrop has to be laid out as ARGB like the surface. Every
// pixel starts out exactly equal to it, which lets a test find drawn pixels by comparison.
SurfacePtr Canvas(int w, int h) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(surface.get(), nullptr, kBackdrop);
    return surface;
}

// Does not clear the canvas, so several figures can be drawn into different cells of one sheet.
// The last argument is the opacity of the whole figure.
void DrawCat(SDL_Surface* canvas, FigureDisplay& cat, const Rect& cell) {
    RasterPainter painter(canvas);
    DrawFigure(painter, cat, cell, 1.0f);
}

// ---- the cat asset ---------------------------------------------------------------------------

TEST(CatFigure, HasASkinPerSkinRecordEveryAnimationAndBothEvents) {
    const auto cat = LoadCat();
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->name, "cat");
    const size_t skins = SkinRecordCount();
    ASSERT_GT(skins, 0u);
    EXPECT_EQ(cat->skins.size(), skins);
    // Skins are looked up by their index as text: "0", "1" and so on. With the equal counts above,
    // this ties each record to a skin of its own.
    for (size_t i = 0; i < skins; ++i) {
        EXPECT_NE(cat->FindSkin(std::to_string(i)), nullptr) << "skin " << i;
    }
    for (const char* name : {"Idle_0", "Idle_1", "Idle_2", "Daily_Reward", "Review", "Score_Low",
                             "Fish", "Score_Reward", "Score_Reward_Idle", "Inactive", "Select",
                             "Ball", "Box", "Bread", "Sleep", "Spring"}) {
        const FigureAnimation* animation = cat->FindAnimation(name);
        ASSERT_NE(animation, nullptr) << name;
        EXPECT_GE(animation->duration, 1.0f) << name;
        EXPECT_LE(animation->duration, 3.0f) << name;
        EXPECT_FALSE(animation->tracks.empty()) << name;
    }
    EXPECT_NE(cat->FindEvent("Reward_Sound"), nullptr);
    EXPECT_NE(cat->FindEvent("Reward_End"), nullptr);
}

// Plays the animation in steps of a thirtieth of a second and notes the time at which each event
// arrives. The 0.05 tolerances leave room for one such step of 0.033.
TEST(CatFigure, ScoreRewardRaisesTheSoundThenItsEnd) {
    const auto cat = LoadCat();
    ASSERT_TRUE(cat);
    FigureDisplay display(cat.get());
    std::vector<std::pair<std::string, float>> heard;
    const Subscription token = display.AnimationState().Subscribe(
        [&](const FigureState::PlayingAnimation& entry, const FigureEventData& event) {
            heard.emplace_back(event.name, entry.time);
        });
    display.AnimationState().Play("Score_Reward", true);  // as the lobby cat plays it
    const float duration = cat->FindAnimation("Score_Reward")->duration;
    // Runs just past the end so that the closing event is raised, but not far enough into the next
    // loop to reach the sound at 0.3 again. For a duration of 1 second this makes 31 updates,
    // 1.033 seconds in all.
    for (float t = 0.0f; t < duration + 0.01f; t += 1.0f / 30.0f) display.Update(1.0f / 30.0f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, "Reward_Sound");
    EXPECT_NEAR(heard[0].second, 0.3f, 0.05f);
    EXPECT_EQ(heard[1].first, "Reward_End");
    EXPECT_NEAR(heard[1].second, duration, 0.05f);
}

// Loops must join up: the pose at the end is the pose at the start.
TEST(CatFigure, EveryAnimationEndsWhereItStarts) {
    const auto cat = LoadCat();
    ASSERT_TRUE(cat);
    for (const FigureAnimation& animation : cat->animations) {
        if (animation.name == "Score_Reward") continue;  // played through, then replaced
        for (const FigureTrack& track : animation.tracks) {
            // Has to stop the test here, since front() and back() on an empty list are undefined.
            ASSERT_FALSE(track.keys.empty()) << animation.name << " " << track.part;
            const float first = track.keys.front().value;
            const float last = track.keys.back().value;
            EXPECT_NEAR(first, last, 1e-3f)
                << animation.name << " " << track.part << "." << track.property;
        }
    }
}

// Takes the first pose whose part has this name. A missing part is recorded as a failure and gives
// -1, which is below any real alpha and so cannot pass as either hidden or shown.
float PartAlpha(const FigureDisplay& display, const std::string& part) {
    for (const auto& pose : display.Pose()) {
        if (pose.part->name == part) return pose.alpha;
    }
    ADD_FAILURE() << "no part " << part;
    return -1.0f;
}

TEST(CatFigure, PropsShowOnlyInTheirAnimations) {
    const auto cat = LoadCat();
    ASSERT_TRUE(cat);
    // Pairs an animation with one part that stands for its prop. The same part may serve several
    // animations, as fishBody does.
    const struct {
        const char* animation;
        const char* prop;
    } cases[] = {
        {"Daily_Reward", "fishBody"},
        {"Fish", "fishBody"},
        {"Score_Reward", "fishBody"},
        {"Review", "signStar"},
        {"Ball", "ballYarn"},
        {"Box", "boxFront"},
        {"Bread", "breadTop"},
        {"Spring", "springTop"},
        {"Score_Low", "tear"},
        {"Sleep", "z1Cross"},
        {"Inactive", "sil_face"},
        {"Select", "spark1"},
        {"Score_Reward_Idle", "heart1Point"},
    };
    for (const auto& c : cases) {
        // A fresh display for each pair, so no pose is carried over from the pair before.
        FigureDisplay display(cat.get());
        display.AnimationState().Play("Idle_0", true);
        EXPECT_EQ(PartAlpha(display, c.prop), 0.0f) << c.prop << " at rest";
        display.AnimationState().Play(c.animation, true);
        float most = 0.0f;
        // 90 steps of a thirtieth are 3 seconds, the longest duration the asset test allows, so a
        // full loop is seen. The peak is kept because a prop may fade in and out along the way.
        for (int frame = 0; frame < 90; ++frame) {
            display.Update(1.0f / 30.0f);
            most = std::max(most, PartAlpha(display, c.prop));
        }
        EXPECT_GT(most, 0.8f) << c.prop << " in " << c.animation;
    }
}

// Each skin must look like its own cat: the drawn pictures differ clearly from one another.
TEST(CatFigure, EverySkinRecoloursTheCat) {
    const auto cat = LoadCat();
    ASSERT_TRUE(cat);
    std::vector<SurfacePtr> pictures;
    for (const FigureSkin& skin : cat->skins) {
        FigureDisplay display(cat.get());
        display.Skeleton().SetSkin(skin.name);
        display.AnimationState().Play("Idle_0", true);
        pictures.push_back(Canvas(96, 96));
        DrawCat(pictures.back().get(), display, Rect{0, 0, 96, 96});
    }
    // Mean difference per colour channel, from 0 to 255. The sum runs over all four bytes of a
    // pixel but is divided by three, as the canvases are opaque and alpha adds next to nothing. If
    // a quarter of the pixels differ by 8 in each channel, the mean is 2.0, which is just too
    // little to pass.
    auto difference = [](const SDL_Surface* a, const SDL_Surface* b) {
        double sum = 0;
        for (int y = 0; y < a->h; ++y) {
            // Rows are stepped by pitch, since SDL may pad a row beyond its visible pixels.
            const auto* ra = reinterpret_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
            const auto* rb = reinterpret_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * 4; ++x) sum += std::abs(ra[x] - rb[x]);
        }
        return sum / (a->w * a->h * 3);
    };
    // Starting j after i compares each pair once and no picture with itself.
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_GT(difference(pictures[i].get(), pictures[j].get()), 2.0)
                << "skins " << i << " and " << j << " look alike";
        }
    }
}

// ---- drawing -------------------------------------------------------------------------------

struct Call {
    std::string what;  // sprite name, or the text of a label
    Rect rect;
    float rotation = 0.0f;
    Color colour;
    float alpha = 0.0f;
    // Text size, left at 0 for a sprite; strokeWidth is likewise 0 for a label.
    float size = 0.0f;
    float strokeWidth = 0.0f;
};

// Keeps the calls in drawing order, so a test can index them. The entries are filled by position,
// so a field added to Call or moved there must be matched in both methods.
class RecordingPainter : public Painter {
  public:
    void DrawSprite(const Sprite& sprite, const Rect& rect, float rotation, Color tint,
                    float alpha) override {
        calls.push_back({sprite.name, rect, rotation, tint, alpha, 0.0f, sprite.strokeWidth});
    }
    void DrawText(const std::string& text, float size, Color color, const Rect& rect,
                  float rotation, float alpha, bool) override {
        calls.push_back({text, rect, rotation, color, alpha, size, 0.0f});
    }
    std::vector<Call> calls;
};

TEST(DrawFigure, FitsTheFrameIntoTheNodeAndDrawsEachVisiblePart) {
    std::string error;
    // Only two of the five parts should reach the painter: bone has nothing to draw, gone has
    // alpha 0, and clear has a fully transparent fill and no stroke. The box hangs from the bone,
    // so it takes on the bone's place, turn and scale.
    const auto asset = ParseFigureAsset(R"({
      "name": "board", "width": 200, "height": 100,
      "parts": [
        {"name": "bone", "x": 50, "rotation": 30, "scaleX": 1.5, "scaleY": 1.5},
        {"name": "box", "parent": "bone", "w": 20, "h": 10, "alpha": 0.5,
         "sprite": {"kind": "box", "name": "box", "stroke": "#000000", "strokeWidth": 2}},
        {"name": "gone", "w": 20, "h": 10, "alpha": 0, "sprite": {"kind": "circle", "name": "gone"}},
        {"name": "clear", "w": 20, "h": 10, "sprite": {"kind": "circle", "name": "clear",
                                                         "fill": "#FFFFFF00"}},
        {"name": "label", "x": -50, "y": 25, "w": 40, "h": 20, "text": "3", "textSize": 12,
         "textColor": "#FF0000"}
      ]})",
                                        &error);
    ASSERT_TRUE(asset) << error;
    FigureDisplay display(asset.get());
    display.tint = Color{0.5f, 1.0f, 1.0f, 0.8f};
    RecordingPainter painter;
    // The scale is the smaller of 400/200 and 400/100. The bone at x 50 therefore lands at 300 +
    // 100 = 400, and the box is 20 x 1.5 x 2 = 60 wide and 10 x 1.5 x 2 = 30 high.
    DrawFigure(painter, display, Rect{100, 0, 400, 400}, 0.5f);  // 2 px a unit, centred at 300,200

    ASSERT_EQ(painter.calls.size(), 2u);
    const Call& box = painter.calls[0];
    EXPECT_EQ(box.what, "box");
    EXPECT_NEAR(box.rect.x + box.rect.w / 2, 400.0f, 1e-3f);
    EXPECT_NEAR(box.rect.y + box.rect.h / 2, 200.0f, 1e-3f);
    EXPECT_NEAR(box.rect.w, 60.0f, 1e-3f);
    EXPECT_NEAR(box.rect.h, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(box.rotation, 30.0f);
    // Part alpha, the opacity given to DrawFigure and the display tint's alpha multiply: 0.5 x 0.5
    // x 0.8 = 0.2.
    EXPECT_NEAR(box.alpha, 0.5f * 0.5f * 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(box.colour.r, 0.5f);
    EXPECT_NEAR(box.strokeWidth, 2.0f * 2.0f * 1.5f, 0.03f * 6.0f);  // to a 1/32 octave

    const Call& label = painter.calls[1];
    EXPECT_EQ(label.what, "3");
    EXPECT_NEAR(label.size, 24.0f, 1e-3f);
    EXPECT_NEAR(label.rect.x + label.rect.w / 2, 200.0f, 1e-3f);
    // A positive y in the asset goes down the screen: 200 + 25 x 2 = 250.
    EXPECT_NEAR(label.rect.y + label.rect.h / 2, 250.0f, 1e-3f);
    // The label's red is multiplied by the tint's 0.5, while its green stays 0 however it is
    // tinted.
    EXPECT_FLOAT_EQ(label.colour.r, 0.5f);
    EXPECT_FLOAT_EQ(label.colour.g, 0.0f);
    EXPECT_NEAR(label.alpha, 0.5f * 0.8f, 1e-5f);
}

TEST(DrawFigure, TheCatIsDrawnInsideItsNode) {
    const auto cat = LoadCat();
    ASSERT_TRUE(cat);
    const auto canvas = Canvas(200, 200);
    FigureDisplay display(cat.get());
    display.AnimationState().Play("Idle_0", true);
    DrawCat(canvas.get(), display, Rect{50, 50, 100, 100});
    int inside = 0, outside = 0;
    for (int y = 0; y < 200; ++y) {
        // Reading a pixel as one 32-bit number matches the packed ARGB8888 format, so it compares
        // directly with kBackdrop.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(canvas->pixels) + y * canvas->pitch);
        for (int x = 0; x < 200; ++x) {
            if (row[x] == kBackdrop) continue;
            (x >= 50 && x < 150 && y >= 50 && y < 150 ? inside : outside)++;
        }
    }
    // More than a third of the node's 10,000 pixels must be drawn, so an empty or tiny cat fails
    // too, not just one that spills over.
    EXPECT_GT(inside, 100 * 100 / 3);
    EXPECT_EQ(outside, 0);
}

// ---- pictures for looking at: WW_FIGURE_SHOTS=folder ---------------------------------------

void Save(const SDL_Surface* sheet, const std::filesystem::path& file) {
    std::string error;
    // The cast is there because SavePngSurface takes a non-const surface. EXPECT lets the
    // remaining sheets be written after one fails.
    EXPECT_TRUE(render::SavePngSurface(const_cast<SDL_Surface*>(sheet), file, &error)) << error;
}

// Writes PNG sheets for a person to judge and is skipped unless a folder is named. It checks that
// the cat loads and the files are saved, not how they look.
TEST(CatFigure, ShotsForLooking) {
    const char* folder = std::getenv("WW_FIGURE_SHOTS");
    if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "set WW_FIGURE_SHOTS to a folder";
    const std::filesystem::path dir = folder;
    std::filesystem::create_directories(dir);
    const auto cat = LoadCat();
    ASSERT_TRUE(cat);
    const int cell = 300;

    // Every skin, resting.
    const int columns = 4;
    // Rounds up so that a part-filled last row still gets space: 9 skins in 4 columns give (9 + 3)
    // / 4 = 3 rows.
    const int rows = static_cast<int>((cat->skins.size() + columns - 1) / columns);
    auto skins = Canvas(cell * columns, cell * rows);
    for (size_t i = 0; i < cat->skins.size(); ++i) {
        FigureDisplay display(cat.get());
        display.Skeleton().SetSkin(cat->skins[i].name);
        display.AnimationState().Play("Idle_0", true);
        // Fills the sheet row by row: skin 5 goes to column 1, row 1, at 300,300.
        const float x = static_cast<float>(i % columns) * cell;
        const float y = static_cast<float>(i / columns) * cell;
        DrawCat(skins.get(), display, Rect{x, y, float(cell), float(cell)});
    }
    Save(skins.get(), dir / "skins.png");

    // Every animation a little way in, once for each skin.
    for (const FigureSkin& skin : cat->skins) {
        const int small = 200, across = 4;
        const int down = static_cast<int>((cat->animations.size() + across - 1) / across);
        auto sheet = Canvas(small * across, small * down);
        for (size_t i = 0; i < cat->animations.size(); ++i) {
            FigureDisplay display(cat.get());
            display.Skeleton().SetSkin(skin.name);
            display.AnimationState().Play(cat->animations[i].name, true);
            display.Update(cat->animations[i].duration * 0.4f);
            const float x = static_cast<float>(i % across) * small;
            const float y = static_cast<float>(i / across) * small;
            DrawCat(sheet.get(), display, Rect{x, y, float(small), float(small)});
        }
        Save(sheet.get(), dir / ("skin-" + skin.name + ".png"));
    }

    // Close up, to judge edges and small features.
    auto closeUp = Canvas(900, 900);
    {
        FigureDisplay display(cat.get());
        display.AnimationState().Play("Review", true);
        display.Update(0.5f);
        DrawCat(closeUp.get(), display, Rect{0, 0, 900, 900});
    }
    Save(closeUp.get(), dir / "close-up.png");

    // Six moments of every animation, in the skin named by WW_FIGURE_SKIN (default "0").
    const char* skinName = std::getenv("WW_FIGURE_SKIN");
    const std::string skin = skinName && *skinName ? skinName : "0";
    const int frames = 6;
    for (const FigureAnimation& animation : cat->animations) {
        auto sheet = Canvas(cell * frames, cell);
        for (int f = 0; f < frames; ++f) {
            FigureDisplay display(cat.get());
            display.Skeleton().SetSkin(skin);
            display.AnimationState().Play(animation.name, true);
            // The duration is multiplied first, so the division is in floating point; f / frames
            // by itself would be 0 each time. A 3 second animation is shown at 0, 0.5 and so on to
            // 2.5, leaving out the end, which in a loop repeats the start.
            display.Update(animation.duration * f / frames);
            DrawCat(sheet.get(), display, Rect{float(f * cell), 0, float(cell), float(cell)});
        }
        Save(sheet.get(), dir / (animation.name + "-" + skin + ".png"));
    }
}

}  // namespace
}  // namespace ww::render
