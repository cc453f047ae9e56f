#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/GameRun.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Widgets.h"
#include "render/Display.h"
#include "scene/GameScene.h"

namespace {

using namespace ww;

Node& Place(Node& parent, const std::string& name, Rect rect) {
    Node& node = parent.AddChild(name);
    node.anchor = {0.0f, 0.0f};
    node.pivot = {0.0f, 0.0f};
    node.position = {rect.x, rect.y};
    node.size = {rect.w, rect.h};
    return node;
}

Label& Text(Node& node, const std::string& text, float size, Color color) {
    Label& label = node.AddComponent<Label>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

// A screen like the game's word lists: a gradient background, a title, a time bar, and a
// scroll view of 40 entries, each a bordered plate with an emoji, a Korean word, its
// translation and a star picture; one entry is popping.
struct ListScene {
    Scene scene;
    ScrollView* list = nullptr;

    ListScene() {
        Node& root = scene.Root();
        root.size = {camera::kCanvasWidth, camera::kCanvasHeight};
        root.pivot = {0.0f, 0.0f};
        Place(root, "Background", {0, 0, 1000, 1600}).AddComponent<Picture>().sprite =
            Sprite::Box("bg", Color::Hex(0xFFF3DE), 0.0f, Color::Hex(0xFFD9C0));
        Text(Place(root, "Title", {100, 40, 800, 120}), "Animals 동물", 72.0f, Color::Black())
            .bold = true;
        Slider& bar = Place(root, "TimeBar", {100, 180, 800, 40}).AddComponent<Slider>();
        bar.maxValue = 50.0f;
        bar.value = 31.0f;

        Node& view = Place(root, "List", {50, 260, 900, 1300});
        list = &view.AddComponent<ScrollView>();
        list->inertia = false;
        Node& content = view.AddChild("Content");
        content.anchor = {0.5f, 0.0f};
        content.pivot = {0.5f, 0.0f};
        content.size = {900, 40 * 180.0f};
        list->content = &content;
        const char* emoji[] = {"🐱", "🐶", "🐰", "🐻", "🐼", "🦊", "🐯", "🐮"};
        const char* korean[] = {"고양이", "개", "토끼", "곰", "판다", "여우", "호랑이", "소"};
        const char* english[] = {"cat", "dog", "rabbit", "bear", "panda", "fox", "tiger", "cow"};
        const std::string stars =
            (std::filesystem::path(WW_SOURCE_ASSETS) / "images" / "stars-2.png").string();
        for (int i = 0; i < 40; ++i) {
            Node& entry = Place(content, "Entry" + std::to_string(i), {20, i * 180.0f, 860, 160});
            Sprite plate = Sprite::Box("plate", Color::Hex(0xFFFFFF), 36.0f, Color::Hex(0xF2E6D8));
            plate.stroke = Color::Hex(0xC8A27A);
            plate.strokeWidth = 4.0f;
            entry.AddComponent<Picture>().sprite = plate;
            entry.AddComponent<Button>();
            if (i == 2) entry.AddComponent<Trigger>().SetTrigger("Bubble");
            Place(entry, "Picture", {20, 20, 120, 120}).AddComponent<Picture>().sprite =
                Sprite::Emoji(emoji[i % 8]);
            Text(Place(entry, "Korean", {160, 20, 400, 70}), korean[i % 8], 56.0f, Color::Black())
                .align = TextAlign::Left;
            Text(Place(entry, "English", {160, 90, 400, 50}), english[i % 8], 36.0f,
                 Color::Hex(0x555555))
                .align = TextAlign::Left;
            Picture& star = Place(entry, "Stars", {600, 40, 240, 80}).AddComponent<Picture>();
            star.sprite.kind = Sprite::Kind::Image;
            star.sprite.name = "stars-2";
            star.sprite.source = stars;
        }
    }
};

std::unique_ptr<render::Display> OpenDisplay(benchmark::State& state) {
    std::string error;
    auto display = render::Display::OpenOffscreen(600, 960, &error);
    if (!display) state.SkipWithError(error.c_str());
    camera::SetViewport({0, 0, 1, 1});
    return display;
}

// Frames of a screen that does not change: every texture comes from the caches.
void BM_DrawListWarm(benchmark::State& state) {
    auto display = OpenDisplay(state);
    if (!display) return;
    ListScene list;
    display->Draw(list.scene);
    for (auto _ : state) display->Draw(list.scene);
}
BENCHMARK(BM_DrawListWarm)->Unit(benchmark::kMillisecond);

// The first frame of a screen: every shape rasterised, every text shaped.
void BM_DrawListCold(benchmark::State& state) {
    auto display = OpenDisplay(state);
    if (!display) return;
    ListScene list;
    for (auto _ : state) {
        display->Canvas().ClearCaches();
        display->Draw(list.scene);
    }
}
BENCHMARK(BM_DrawListCold)->Unit(benchmark::kMillisecond);

// The list moving under a finger: entries come into view and leave it.
void BM_DrawListScrolling(benchmark::State& state) {
    auto display = OpenDisplay(state);
    if (!display) return;
    ListScene list;
    float y = 0.0f;
    for (auto _ : state) {
        y -= 37.0f;
        if (y < -5800.0f) y = 0.0f;
        list.list->SetContentPosition({0.0f, y});
        display->Draw(list.scene);
    }
}
BENCHMARK(BM_DrawListScrolling)->Unit(benchmark::kMillisecond);

// The game's own scene as it starts, built from the real content.
void BM_DrawGameScene(benchmark::State& state) {
    // Benchmark runs the function more than once; each run builds the game afresh.
    ww::bench::GameRun run(state, "frame");
    if (!run.Ready()) return;
    run.Run(3.0f);
    run.display().Draw(run.scene());
    for (auto _ : state) run.Frame();
}
BENCHMARK(BM_DrawGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
