#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/NameManager.h"
#include "data/CatalogueAssets.h"
#include "data/WordPictures.h"
#include "platform/Audio.h"
#include "platform/Icon.h"

namespace ww {

// Everything the game reads from its content folder, loaded once at start-up. The clips are
// owned here and live for the run.
struct GameContent {
    std::filesystem::path folder;
    std::vector<StageBaseData> sections;  // in file-name order
    std::vector<std::filesystem::path> sectionFiles;
    DummyBaseData dummy;
    MiniBaseData mini;
    std::vector<std::string> miniWords;  // the words of the mini game items, in order
    std::vector<CatSkinData> skins;
    std::vector<NameData> names;
    PictureTable pictures;  // see data/WordPictures.h
    IconSet icons;          // the interface's icons (icons.json)
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;  // by file path
    std::map<std::string, std::vector<const AudioClip*>> sounds;        // sound name -> clips
    std::vector<std::string> problems;  // what is missing or malformed, for the log

    const AudioClip* Sound(const std::string& name) const;
    std::vector<const AudioClip*> Sounds(const std::string& prefix) const;
    const AudioClip* WordClip(const std::string& korean) const;
    std::string Picture(const std::string& korean) const;
    std::string Picture(const std::string& section, const std::string& korean) const;
};

// Reads the content folder. Returns false with `error` only when the game cannot run at all
// (no folder, no sections); smaller faults go to `problems` and the game runs without them.
bool LoadContent(const std::filesystem::path& folder, AudioBackend& audio, GameContent& content,
                 std::string* error);

// The section name of a file "NN-Name.txt": "Name".
std::string SectionNameOfFile(const std::filesystem::path& file);

}  // namespace ww
