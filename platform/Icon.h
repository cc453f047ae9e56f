#pragma once

// The game's own icons: small drawings in a 0..100 box, made of a few primitives that the
// drawing backend rasterises from signed distances at the size they are shown. One file holds
// the whole set (assets/icons.json, drawn by tools/make-icons), so every icon shares one stroke
// weight, round caps and joins, and one corner radius.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Sprite.h"

namespace ww {

struct IconPart {
    enum class Kind {
        Line,    // a stroked polyline through `points`, round caps and joins
        Arc,     // a stroked arc of `centre`, `radius`, from `from` to `to` degrees (clockwise
                 // from three o'clock); a whole turn is a ring
        Disc,    // a filled circle
        Box,     // a filled box `box` with corners of `radius`
        Polygon  // a filled polygon through `points`, its corners rounded by `radius`
    };
    Kind kind = Kind::Line;
    std::vector<Vec2> points;
    Vec2 centre;
    float radius = 0.0f;
    float from = 0.0f;
    float to = 360.0f;
    Rect box;
    float width = 0.0f;  // strokes: the set's stroke weight
    // The icon's ink (which a sprite may override), or a colour of its own.
    bool ink = true;
    Color color = Color::Black();
    // Takes away what lies beneath instead of adding (a keyhole, the gap in a ribbon).
    bool cut = false;
};

struct IconShape {
    std::string name;
    Color ink = Color::Black();
    // Points the way of reading (back, next): drawn mirrored in a right-to-left interface.
    bool mirrors = false;
    std::vector<IconPart> parts;

    // Every part is drawn in the ink: one colour that a button may set.
    bool OneInk() const;
};

class IconSet {
  public:
    const std::shared_ptr<const IconShape>* Find(const std::string& name) const;
    // The icon as a sprite: in its own colours, or with its ink replaced by `ink`. An unknown
    // name gives an icon sprite that draws nothing (the content checker names it).
    Sprite Get(const std::string& name) const;
    Sprite Get(const std::string& name, Color ink) const;
    size_t Count() const { return icons_.size(); }
    std::vector<std::string> Names() const;

    void Add(std::shared_ptr<const IconShape> icon) { icons_.push_back(std::move(icon)); }

  private:
    std::vector<std::shared_ptr<const IconShape>> icons_;
};

// Reads an icon file; nothing, with `error` saying what is wrong and where ("icon \"back\",
// part 2: ..."), for a file the game cannot draw from.
std::optional<IconSet> ParseIconSet(const std::string& text, std::string* error = nullptr);

// The icon sprite of `icon` (own colours).
Sprite IconSprite(std::shared_ptr<const IconShape> icon);

}  // namespace ww
