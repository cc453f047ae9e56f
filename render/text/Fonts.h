#pragma once

// The Noto faces the game draws with: each face of a file opened once, on its first use, and
// set to the size of each draw (SDL_ttf 2.20 resizes an open face).

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "render/text/TextRuns.h"

namespace ww::text {

struct FontFile {
    const char* fileName;  // e.g. "NotoSansCJK-Regular.ttc"
    long faceIndex;        // the face inside a collection
    const char* package;   // the Debian package that installs it
};

// The file behind a face; the emoji font has no bold and answers the regular file.
FontFile FontFileFor(Face face, bool bold);

// The size the emoji font's bitmaps are drawn at (its only strike).
inline constexpr int kEmojiStrikePx = 109;

class Fonts {
  public:
    // Searches $WW_FONT_DIR first, then the folders the Debian packages install to.
    Fonts();
    // Searches exactly these folders, in order.
    explicit Fonts(std::vector<std::string> searchDirs);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // True when every font file exists; otherwise `error` gets a message naming the missing
    // files and the packages to install. Meant for start-up: it opens nothing.
    bool Check(std::string* error);

    // Every missing font file with its package, one line each; empty when none is missing.
    std::string MissingFontMessage() const;

    // The full path of a font file, or empty when no search folder has it.
    std::string FindFile(const char* fileName) const;

    // The font set to `pixelSize`, or nullptr (then LastError() says why). It keeps that size
    // until the next Get of the same face. The emoji font ignores the size and always draws at
    // kEmojiStrikePx.
    TTF_Font* Get(Face face, int pixelSize, bool bold);
    // Drops the glyph bitmaps SDL_ttf keeps for an open face until its size changes: for the
    // emoji face, which never changes size, they are about 90 KB a glyph and are kept again by
    // whoever drew them.
    void DropGlyphs(Face face);
    // How many faces are open.
    std::size_t OpenCount() const;

    const std::string& LastError() const { return lastError_; }
    const std::vector<std::string>& SearchDirs() const { return searchDirs_; }

  private:
    std::vector<std::string> searchDirs_;
    struct OpenFace {
        TTF_Font* font = nullptr;  // nullptr for a face that did not open
        int size = 0;
        std::string failure;
    };
    using Key = std::pair<std::string, long>;  // file name and face index
    std::map<Key, OpenFace> open_;
    std::string lastError_;
    bool ttfStarted_ = false;
};

}  // namespace ww::text
