#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"

namespace ww {

struct IconShape;

// A picture: an image file, an emoji, a drawn shape with colours, or one of the game's icons.
// Value type; the drawing backend caches what it makes from one.
struct Sprite {
    enum class Kind { None, Image, Emoji, RoundBox, Circle, Ring, Star, Icon };
    Kind kind = Kind::None;
    std::string name;    // for the tree dump and tests
    std::string source;  // image path or emoji text
    Color fill = Color::White();
    Color fillBottom = Color::White();  // a vertical gradient when it differs from fill
    Color stroke{0, 0, 0, 0};
    float strokeWidth = 0.0f;
    float cornerRadius = 0.0f;  // RoundBox, in canvas units
    int points = 5;             // Star
    // Icon: its drawing (name holds its name), fitted into the box. A fill that is not fully
    // transparent replaces the icon's ink; mirrored draws it flipped left to right.
    std::shared_ptr<const IconShape> icon;
    bool mirrored = false;
    // Image: the same picture made for a right-to-left layout (a row of stars lit from the
    // right), shown instead of `source` there. Empty: the picture keeps its sides.
    std::string mirroredSource;

    bool Empty() const { return kind == Kind::None; }
    friend bool operator==(const Sprite& a, const Sprite& b) {
        return a.kind == b.kind && a.name == b.name && a.source == b.source && a.fill == b.fill &&
               a.fillBottom == b.fillBottom && a.stroke == b.stroke &&
               a.strokeWidth == b.strokeWidth && a.cornerRadius == b.cornerRadius &&
               a.points == b.points && a.icon == b.icon && a.mirrored == b.mirrored &&
               a.mirroredSource == b.mirroredSource;
    }

    static Sprite Emoji(std::string emoji) {
        Sprite s;
        s.kind = Kind::Emoji;
        s.name = emoji;
        s.source = std::move(emoji);
        return s;
    }
    static Sprite Box(std::string name, Color fill, float radius, Color bottom) {
        Sprite s;
        s.kind = Kind::RoundBox;
        s.name = std::move(name);
        s.fill = fill;
        s.fillBottom = bottom;
        s.cornerRadius = radius;
        return s;
    }
    static Sprite Box(std::string name, Color fill, float radius) {
        return Box(std::move(name), fill, radius, fill);
    }
};

}  // namespace ww
