// What content says can steer no path out of the assets folder, and every fault of a section
// file is said in the game's log with its file and line.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Audio.h"
#include "platform/Figure.h"
#include "platform/Storage.h"
#include "scene/Content.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

namespace fs = std::filesystem;

TEST(ContentPaths, OnlyPathsInsideTheFolderAreMade) {
    const fs::path folder = "/game/assets";
    // A null second value means the path is refused. Dots are judged by where they lead:
    // images/./a/../b.png folds to images/b.png and is accepted, while words/../../secret.ogg ends
    // one level above the folder. Paths that fold to the folder itself, such as a/.., are refused
    // because they name no file in it.
    const std::pair<const char*, const char*> cases[] = {
        {"words/cat.ogg", "/game/assets/words/cat.ogg"},
        {"고양이.ogg", "/game/assets/고양이.ogg"},
        {"images/./a/../b.png", "/game/assets/images/b.png"},
        {"...ogg", "/game/assets/...ogg"},
        {"../secret.ogg", nullptr},
        {"words/../../secret.ogg", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"a/..", nullptr},
    };
    for (const auto& [relative, inside] : cases) {
        const auto path = storage::InsideFolder(folder, relative);
        EXPECT_EQ(path.has_value(), inside != nullptr) << relative;
        if (path && inside) {
            EXPECT_EQ(path->string(), inside) << relative;
        }
    }
    // The explicit length of 3 keeps the zero byte in the string; without it the text would end
    // after the a and be an ordinary name.
    EXPECT_FALSE(storage::InsideFolder(folder, std::string("a\0b", 3)));
}

// A small content folder: three sections written as given, and one recording outside it.
struct Folder {
    // Must stay above assets, which is built from it, since members are initialised in the order
    // they are declared.
    test::TempFolders folders;
    fs::path assets = folders.root / "game" / "assets";

    // Makes the parent folders first and writes in binary, so recordings and broken bytes arrive
    // unchanged.
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // One row of a section file: the Korean word and ten filler columns. Four such rows fill one
    // stage.
    std::string Line(const std::string& korean) const { return korean + ",r,e,j,h,p,c,g,s,f,o\n"; }
};

TEST(ContentFaults, ASectionsFaultsAreSaidWithFileAndLine) {
    Folder f;
    // A real recording, so the file outside would load if it were read. A null clip then shows
    // that the path was refused and not that the sound was bad.
    const std::string clip =
        storage::ReadTextFile(std::string(WW_SOURCE_ASSETS) + "/sounds/confirm.ogg").value();
    // A word whose form climbs out of the words folder, to a recording that is there.
    f.Write(f.folders.root / "secret.ogg", clip);
    f.Write(f.assets / "words" / "고양이.ogg", clip);
    // From assets/words, three steps up pass assets and game and arrive at the root, where
    // secret.ogg was just written.
    f.Write(f.assets / "sections" / "01-Safe.txt",
            f.Line("고양이") + f.Line("../../../secret") + f.Line("개") + f.Line("새"));
    f.Write(f.assets / "sections" / "02-Empty.txt", "");
    // The bad row is the third, hence the :3 expected below. C3 begins a two-byte UTF-8 character,
    // and 28 cannot continue it.
    f.Write(f.assets / "sections" / "03-Broken.txt",
            f.Line("개") + f.Line("새") + "\xC3\x28,r,e\n" + f.Line("소"));
    SilentAudioBackend audio;
    GameContent content;
    std::string error;
    // Loading succeeds in spite of the faults, which are collected in content.problems.
    ASSERT_TRUE(LoadContent(f.assets, audio, content, &error)) << error;

    std::string said;
    for (const std::string& p : content.problems) said += p + "\n";
    for (const char* expected :
         {"\"../../../secret\" names no file inside the words folder",
          "sections/02-Empty.txt: holds no whole stage of four words (the file is empty)",
          "sections/03-Broken.txt:3: is not valid UTF-8"}) {
        EXPECT_NE(said.find(expected), std::string::npos) << expected << " in:\n" << said;
    }
    // Clips follow the order of the rows: index 0 is the word with a recording in the folder,
    // index 1 the climbing one.
    EXPECT_EQ(content.sections[0].audioClips[1], nullptr) << "the outside recording is not read";
    EXPECT_NE(content.sections[0].audioClips[0], nullptr);
    EXPECT_EQ(content.WordClip("../../../secret"), nullptr);
    // Covers whatever else was loaded: no clip may be filed under a path outside the assets
    // folder.
    for (const auto& [path, loaded] : content.clips) {
        EXPECT_NE(path.find("/game/assets/"), std::string::npos) << path;
    }
}

TEST(ContentFaults, AFiguresPictureStaysInsideTheAssetsFolder) {
    Folder f;
    // Sources are relative to the assets folder, not to figures. No picture is written, so only
    // the resulting paths are tested. The skin replaces the picture of a part whose own source is
    // good, which shows that skins are checked separately.
    f.Write(f.assets / "figures" / "board.json",
            R"({"name": "board", "parts": [
                {"name": "good", "sprite": {"kind": "image", "source": "images/a.png"}},
                {"name": "absolute", "sprite": {"kind": "image", "source": "/etc/passwd"}},
                {"name": "climbing", "sprite": {"kind": "image", "source": "../../x.png"}}],
               "skins": [{"name": "0", "sprites":
                {"good": {"kind": "image", "source": "../y.png"}}}]})");
    FigureLibrary library;
    std::string error;
    // False reports the refused sources, yet the figure is still in the library with those sources
    // left empty.
    EXPECT_FALSE(library.LoadFolder((f.assets / "figures").string(), &error));
    const FigureAsset* board = library.Find("board");
    ASSERT_NE(board, nullptr) << "the figure still loads: " << error;
    EXPECT_EQ(board->FindPart("good")->sprite.source, (f.assets / "images" / "a.png").string());
    EXPECT_EQ(board->FindPart("absolute")->sprite.source, "");
    EXPECT_EQ(board->FindPart("climbing")->sprite.source, "");
    EXPECT_EQ(board->FindSkin("0")->sprites.at("good").source, "");
    // All three faults must be in the one error text, so loading may not stop at the first.
    for (const char* part : {"part absolute", "part climbing", "\"../y.png\" of part good"}) {
        EXPECT_NE(error.find(part), std::string::npos) << part << " in " << error;
    }
    EXPECT_NE(error.find("is not a file inside the assets folder"), std::string::npos);
}

}  // namespace
}  // namespace ww
