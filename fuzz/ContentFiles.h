#pragma once

// A small content folder around the one file a target fuzzes: one section of one stage, no
// recordings. LoadContent reads it as the game does at start.

#include "fuzz/FuzzFolder.h"
#include "platform/Audio.h"
#include "scene/Content.h"

namespace ww::fuzz {

inline GameContent LoadWith(const std::string& file, const std::uint8_t* data, size_t size) {
    const auto assets = Folder() / "assets";
    static const bool made = [&] {
        std::string section;
        for (const char* word : {"고양이", "개", "새", "소"}) {
            section += std::string(word) + ",r,cat,ja,hi,fa,zh,de,es,fr,pt\n";
        }
        Write(assets / "sections" / "01-Animals.txt", section);
        Write(assets / "pictures.tsv", "고양이\t🐱\n");
        Write(assets / "translations.tsv", "Animals\tja\thi\tfa\tzh\tde\tes\tfr\tpt\n");
        Write(assets / "distractors.txt", "가,나,다");
        Write(assets / "minigame.txt", "고양이\t🐱\n");
        Write(assets / "skins.json", "[{\"name\": \"Cat\", \"price\": 0}]");
        return true;
    }();
    (void)made;
    Write(assets / file, data, size);
    static SilentAudioBackend audio;
    GameContent content;
    std::string error;
    if (!LoadContent(assets, audio, content, &error)) __builtin_trap();
    return content;
}

}  // namespace ww::fuzz
