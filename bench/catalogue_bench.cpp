// Building the catalogue and loading its progress: the real content, and a generated
// catalogue ten times larger. The cost must grow linearly with the number of stages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/BenchFolder.h"
#include "data/DataBringer.h"
#include "data/DataController.h"
#include "data/SaveSystem.h"
#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "scene/Content.h"

namespace {

// The content is loaded on the first call and kept for the life of the process, so later benchmark
// runs reuse it and callers may hold the reference.
const std::vector<ww::StageBaseData>& RealSections() {
    static const std::vector<ww::StageBaseData> sections = [] {
        ww::SilentAudioBackend audio;
        ww::GameContent content;
        std::string error;
        ww::LoadContent(WW_SOURCE_ASSETS, audio, content, &error);
        return content.sections;
    }();
    return sections;
}

// Repeats the real sections the given number of times. Each is taken by value, because the shared
// list must stay unchanged for the next call.
std::vector<ww::StageBaseData> Scaled(int times) {
    std::vector<ww::StageBaseData> all;
    for (int t = 0; t < times; ++t) {
        for (ww::StageBaseData section : RealSections()) {
            // The suffix keeps the copies' data names apart: ten rounds append 'a' to 'j', and a
            // single round still appends 'a'.
            section.dataName += std::string(1, static_cast<char>('a' + t));
            all.push_back(std::move(section));
        }
    }
    return all;
}

// The section list is prepared before the timed loop. Each iteration then pays for a new scene,
// its two components, a copy of the sections, the build and the load, and for tearing the scene
// down.
void BuildAndLoad(benchmark::State& state, int times) {
    const auto folder = ww::bench::BenchFolder("catalogue");
    ww::storage::SetDataFolder(folder);
    const std::vector<ww::StageBaseData> sections = Scaled(times);
    size_t stages = 0;
    std::uint64_t opened = 0;
    for (auto _ : state) {
        ww::DataController::ResetInstance();
        ww::Scene scene;
        ww::Node& recordsNode = scene.Root().AddChild("DataController");
        auto& records = recordsNode.AddComponent<ww::DataController>();
        ww::Node& bringerNode = recordsNode.AddChild("DataBringer");
        auto& bringer = bringerNode.AddComponent<ww::DataBringer>();
        bringer.stageBaseData = sections;
        records.stageDataTransform = &bringerNode;
        // LoadCount() is a running total, so the difference gives the loads of this iteration
        // alone.
        const std::uint64_t before = ww::SaveSystem::LoadCount();
        bringer.BuildCatalogue();
        records.LoadAllStageDatas();
        opened = ww::SaveSystem::LoadCount() - before;
        // Restarted in each iteration, so the counter shows one catalogue's stages and not a sum
        // over iterations.
        stages = 0;
        for (const auto* s : records.stageDatas) stages += s->stages.size();
    }
    // The last scene is already destroyed here, so the singleton is reset before other benchmarks
    // run in this process.
    ww::DataController::ResetInstance();
    state.counters["sections"] = static_cast<double>(sections.size());
    state.counters["stages"] = static_cast<double>(stages);
    state.counters["files_opened"] = static_cast<double>(opened);
    std::filesystem::remove_all(folder);
}

void BM_CatalogueReal(benchmark::State& state) {
    BuildAndLoad(state, 1);
}
void BM_CatalogueTenTimes(benchmark::State& state) {
    BuildAndLoad(state, 10);
}
BENCHMARK(BM_CatalogueReal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueTenTimes)->Unit(benchmark::kMillisecond);

}  // namespace
