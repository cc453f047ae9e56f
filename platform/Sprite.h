#pragma once

#include <string>

#include "platform/Geometry.h"

namespace ww {

// A picture: an image file, an emoji, or a drawn shape with colours. Value type; the drawing
// backend caches what it makes from one.
struct Sprite {
    enum class Kind { None, Image, Emoji, RoundBox, Circle, Ring, Star };
    Kind kind = Kind::None;
    std::string name;    // for the tree dump and tests
    std::string source;  // image path or emoji text
    Color fill = Color::White();
    Color fillBottom = Color::White();  // a vertical gradient when it differs from fill
    Color stroke{0, 0, 0, 0};
    float strokeWidth = 0.0f;
    float cornerRadius = 0.0f;  // RoundBox, in canvas units
    int points = 5;             // Star

    bool Empty() const { return kind == Kind::None; }
    friend bool operator==(const Sprite& a, const Sprite& b) {
        return a.kind == b.kind && a.name == b.name && a.source == b.source && a.fill == b.fill &&
               a.fillBottom == b.fillBottom && a.stroke == b.stroke &&
               a.strokeWidth == b.strokeWidth && a.cornerRadius == b.cornerRadius &&
               a.points == b.points;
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
