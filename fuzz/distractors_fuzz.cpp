// Any distractor file loads into single letters the letter quiz can draw from, never a crash.
#include "data/CatalogueAssets.h"
#include "fuzz/ContentFiles.h"
#include "platform/Utf8.h"
#include "quiz/InGameController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const ww::GameContent content = ww::fuzz::LoadWith("distractors.txt", data, size);
    ww::InGameController quiz;
    quiz.CreateDummyText(ww::SplitKeepingEmpty(content.dummy.data, ','));
    for (const std::string& letter : quiz.dummys) {
        if (ww::utf8::Characters(letter).size() != 1) __builtin_trap();
    }
    return 0;
}
