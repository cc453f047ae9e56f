#pragma once

// The Noto faces the game draws with, opened once per (face, pixel size, bold) on first use.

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

    // True when every font file exists and opens; otherwise `error` gets a message naming the
    // missing files and the packages to install. Meant for start-up, before the first frame.
    bool Check(std::string* error);

    // Every missing font file with its package, one line each; empty when none is missing.
    std::string MissingFontMessage() const;

    // The full path of a font file, or empty when no search folder has it.
    std::string FindFile(const char* fileName) const;

    // The opened font, or nullptr (then LastError() says why). The emoji font ignores the size
    // and always draws at kEmojiStrikePx.
    TTF_Font* Get(Face face, int pixelSize, bool bold);

    const std::string& LastError() const { return lastError_; }
    const std::vector<std::string>& SearchDirs() const { return searchDirs_; }

  private:
    std::vector<std::string> searchDirs_;
    using Key = std::tuple<Face, int, bool>;
    std::map<Key, TTF_Font*> open_;  // nullptr for a font that did not open
    std::map<Key, std::string> failures_;
    std::string lastError_;
    bool ttfStarted_ = false;
};

}  // namespace ww::text
