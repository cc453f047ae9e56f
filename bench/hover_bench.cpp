// The hover look under a mouse: what one mouse motion costs in the lobby (the hit test, and
// the look handed from one button to the next), and what a frame draws while a button rises.
#include "bench/GameRun.h"
#include "render/PointerInput.h"

namespace {

using namespace ww;
using ww::bench::GameRun;

Vec2 Centre(const Node& node) {
    const Rect r = node.WorldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// The mouse swept over the lobby: across the nine section buttons and the gaps between them,
// one motion event an iteration.
void BM_HoverMotionOverTheLobby(benchmark::State& state) {
    GameRun run(state, "hover");
    if (!run.IntoLobby()) return;
    Node& root = run.scene().Root();
    std::vector<Vec2> path;
    for (int i = 0; i < 9; ++i) {
        const Node* section =
            root.Find("Canvas/LobbyPanel/PagePanel/Sections/Section" + std::to_string(i));
        if (!section) continue;
        path.push_back(Centre(*section));
        path.push_back(Centre(*section) + Vec2{150, 120});  // between the tiles
    }
    render::PointerInput pointer;
    size_t step = 0;
    for (auto _ : state) {
        pointer.Hover(root, path[step++ % path.size()]);
        benchmark::DoNotOptimize(pointer.HoveredButton());
    }
}
BENCHMARK(BM_HoverMotionOverTheLobby)->Unit(benchmark::kMicrosecond);

// A frame of the still options screen while its close button rises and settles under the
// mouse, and the mouse leaves again: the pixels drawn are the button's.
void BM_HoverFrameOnAStillScreen(benchmark::State& state) {
    GameRun run(state, "hover");
    if (!run.IntoLobby()) return;
    run.navigator().OpenOptionPanel();
    run.Frames(0.5f);
    Node& root = run.scene().Root();
    const Vec2 over = Centre(*root.Find("Canvas/OptionPanel/CloseButton"));
    const Vec2 away{500, 1560};
    render::PointerInput pointer;
    int frame = 0;
    double pixels = 0;
    for (auto _ : state) {
        if (frame % 8 == 0) pointer.Hover(root, frame % 16 == 0 ? over : away);
        ++frame;
        run.Frame();
        pixels += run.DrawnPixels();
    }
    state.counters["pixels/frame"] = pixels / static_cast<double>(frame);
}
BENCHMARK(BM_HoverFrameOnAStillScreen)->Unit(benchmark::kMillisecond);

}  // namespace
