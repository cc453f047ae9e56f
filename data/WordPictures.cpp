/*
 * Looks up a word's picture text and turns it into a sprite; WordPictureSprite asks SwatchColor
 * first and treats any other text that is not empty as emoji.
 */
#include "data/WordPictures.h"

namespace ww {

std::string FindWordPicture(const PictureTable* table, const std::string& section,
                            const std::string& korean) {
    if (!table) return {};
    if (const auto own = table->find(section + "/" + korean); own != table->end())
        return own->second;
    // A form under neither key gives an empty string, which WordPictureSprite turns into an empty
    // sprite.
    const auto found = table->find(korean);
    return found == table->end() ? std::string() : found->second;
}

std::optional<Color> SwatchColor(const std::string& picture) {
    // Seven characters are the # and six digits, so "#FFF" gives nothing.
    if (picture.size() != 7 || picture[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    for (size_t i = 1; i < picture.size(); ++i) {
        const char c = picture[i];
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        // Each digit moves the earlier ones up four bits: after "1F" rgb is 1 * 16 + 15 = 31.
        rgb = rgb * 16 + static_cast<unsigned>(digit);
    }
    return Color::Hex(rgb);
}

Sprite WordPictureSprite(const std::string& picture) {
    if (picture.empty()) return {};
    if (const auto color = SwatchColor(picture)) {
        // A soft outline keeps a white or a pale swatch visible on the light cards.
        Sprite swatch = Sprite::Box("swatch " + picture, *color, 28.0f);
        swatch.stroke = Color{0.35f, 0.3f, 0.3f, 0.6f};
        swatch.strokeWidth = 5.0f;
        return swatch;
    }
    return Sprite::Emoji(picture);
}

}  // namespace ww
