#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ww {

// What the checked content holds, for the checker's closing summary.
struct ContentSummary {
    size_t sections = 0;
    size_t stages = 0;
    size_t words = 0;      // lines that belong to a stage
    size_t pictures = 0;   // distinct emoji of the section words and the mini game items
    size_t wordClips = 0;  // distinct word recordings found (sections and mini game)
    size_t sounds = 0;     // files in sounds/
    size_t miniItems = 0;
    size_t miniWords = 0;      // distinct words of the mini game
    std::uintmax_t bytes = 0;  // total size of every file below the content folder
};

// Checks a content folder against every rule the game's code relies on: the section texts and
// their stages, the pictures and recordings of every word, the interface texts in all nine
// languages (that every key a screen asks for is there, a scene test shows), the distractor
// letters, the mini game set, the skins, the sounds, the figures and the icons.
//
// The folder is read with the game's own loader. Returns one line per problem,
// "file:line: what" (or "file: what" for a problem of the whole file), with the file named
// relative to the content folder; an empty list means the content is sound.
std::vector<std::string> CheckContent(const std::filesystem::path& assets,
                                      ContentSummary* summary = nullptr);

// A figure whose animations move the game on: every animation the game plays in it, with the
// events the game waits for there, and whether it wears every cat skin.
struct FigureNeeds {
    const char* file;
    std::vector<std::pair<const char*, std::vector<const char*>>> animations;
    bool catSkins = false;
};
const std::vector<FigureNeeds>& NeededFigures();

// Every icon the screens show, by name: the icon file must draw each of them.
const std::vector<const char*>& NeededIcons();

}  // namespace ww
