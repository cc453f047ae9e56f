// Any mini game file loads into words and pictures of the same count, never a crash.
#include "data/CatalogueAssets.h"
#include "fuzz/ContentFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const ww::GameContent content = ww::fuzz::LoadWith("minigame.txt", data, size);
    const auto& mini = content.mini;
    if (mini.sprites.size() != mini.audioClips.size() ||
        mini.sprites.size() != content.miniWords.size())
        __builtin_trap();
    (void)ww::SplitKeepingEmpty(mini.data, ',');
    return 0;
}
