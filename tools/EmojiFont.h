#pragma once

#include <memory>
#include <string>

namespace ww {

// The code points the colour emoji font draws, read from its character map, so that the checker
// can refuse a picture the game would draw as an empty box.
class EmojiFont {
  public:
    // Opens NotoColorEmoji.ttf from $WW_FONT_DIR or the folders its Debian package installs to;
    // nothing, with `error` set, when it is not there or cannot be read.
    static std::unique_ptr<EmojiFont> Open(std::string* error);
    EmojiFont();
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // True when the font has a glyph for the code point. Variation selectors pick a glyph's
    // style and need none of their own.
    bool Draws(char32_t codePoint) const;

  private:
    struct Face;
    std::unique_ptr<Face> face_;
};

}  // namespace ww
