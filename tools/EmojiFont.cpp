/*
 * Locates the emoji font on disk, opens it with FreeType and answers glyph queries from its
 * character map. Open hands back an object only when both the library and the font file have
 * loaded, and Draws then looks code points up in that face. Face owns the two handles and releases
 * them with the object.
 */
#include "tools/EmojiFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace ww {

// The face is released before the library it was made from; the null checks let a half-finished
// Open clean up.
struct EmojiFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<EmojiFont> EmojiFont::Open(std::string* error) {
    std::vector<std::filesystem::path> folders;
    if (const char* custom = std::getenv("WW_FONT_DIR"); custom && *custom)
        folders.push_back(custom);
    folders.push_back("/usr/share/fonts/truetype/noto");
    folders.push_back("/usr/share/fonts/opentype/noto");
    std::filesystem::path file;
    std::error_code ec;
    for (const auto& folder : folders) {
        // With the error code, an absent folder yields false instead of an exception, and the
        // search goes on.
        if (std::filesystem::is_regular_file(folder / "NotoColorEmoji.ttf", ec)) {
            file = folder / "NotoColorEmoji.ttf";
            break;
        }
    }
    if (file.empty()) {
        if (error) {
            *error =
                "the colour emoji font NotoColorEmoji.ttf is not installed (apt-get install "
                "fonts-noto-color-emoji), so the pictures cannot be checked";
        }
        return nullptr;
    }
    auto font = std::make_unique<EmojiFont>();
    font->face_ = std::make_unique<Face>();
    if (FT_Init_FreeType(&font->face_->library) != 0 ||
        FT_New_Face(font->face_->library, file.c_str(), 0, &font->face_->face) != 0) {
        if (error) *error = "cannot read the colour emoji font " + file.string();
        return nullptr;
    }
    return font;
}

EmojiFont::EmojiFont() = default;
EmojiFont::~EmojiFont() = default;

bool EmojiFont::Draws(char32_t codePoint) const {
    if (codePoint >= 0xFE00 && codePoint <= 0xFE0F) return true;
    // FreeType returns index 0 for a character missing from the map.
    return face_ && FT_Get_Char_Index(face_->face, codePoint) != 0;
}

}  // namespace ww
