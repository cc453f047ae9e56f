#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/Sprite.h"

namespace ww {

// The words' pictures, as pictures.tsv gives them: Korean form -> picture. A form with a
// second sense in another section keys that sense "Section/form" (Body/눈, the eye; 눈
// alone is the snow). A picture is emoji text, or "#RRGGBB": a swatch of that colour, for
// the colour words, which no emoji shows without also showing a thing.
using PictureTable = std::map<std::string, std::string>;

// The picture of a word of `section`: its section's own sense first, then the form's.
std::string FindWordPicture(const PictureTable* table, const std::string& section,
                            const std::string& korean);

// The colour of a swatch picture "#RRGGBB"; nothing for any other text.
std::optional<Color> SwatchColor(const std::string& picture);

// What to draw for a picture text: a swatch, an emoji, or nothing for empty text.
Sprite WordPictureSprite(const std::string& picture);

}  // namespace ww
