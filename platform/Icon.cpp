/*
 * Turns the JSON text of an icon file into a set of named vector shapes, and hands those out as
 * sprites. ParseIconSet parses the text and calls Read, which checks the document and builds each
 * icon, with PartOf building its parts from the file's default stroke and radius. Problems in the
 * content are thrown as Failure, gain the icon's name and part number on the way up, and end as an
 * error text in ParseIconSet. One bad part therefore rejects the whole file.
 */
#include "platform/Icon.h"

#include <cmath>
#include <set>

#include "platform/HexColor.h"
#include "platform/Json.h"

namespace ww {

namespace {

// The drawing box is 0..100; a little room around it lets a stroke's cap reach the edge.
constexpr float kLowest = -50.0f;
constexpr float kHighest = 150.0f;
// These limits bound what one file can make the reader allocate. The icon and part limits are also
// spelled out in Read's messages, so change both together.
constexpr size_t kMaxIcons = 512;
constexpr size_t kMaxParts = 64;
constexpr size_t kMaxPoints = 128;

// Thrown and caught within this code only; ParseIconSet turns it into the caller's error text.
struct Failure {
    std::string why;
};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

float Coordinate(const json::Value& v, const char* what) {
    if (!v.is_number()) throw Failure{std::string(what) + " is not a number"};
    const double d = v.get<double>();
    // The range is tested on the double, before narrowing to float. Sizes and radii pass through
    // here too, so a negative one is accepted at this point and refused later by PartOf.
    if (!std::isfinite(d) || d < kLowest || d > kHighest) {
        throw Failure{std::string(what) + " lies outside -50..150"};
    }
    return static_cast<float>(d);
}

float Angle(const json::Value& v) {
    if (!v.is_number()) throw Failure{"an angle is not a number"};
    const double d = v.get<double>();
    // Two whole turns either way, which leaves room for arcs that pass through 0, such as 270 to
    // 450.
    if (!std::isfinite(d) || d < -720.0 || d > 720.0)
        throw Failure{"an angle lies outside -720..720"};
    return static_cast<float>(d);
}

// The count is exact: a missing or surplus number is an error, so callers can index the result
// without checking.
std::vector<float> Numbers(const json::Value& v, size_t count, const char* primitive) {
    if (!v.is_array() || v.size() != count) {
        throw Failure{std::string(primitive) + " takes " + std::to_string(count) + " numbers"};
    }
    std::vector<float> out;
    for (const json::Value& n : json::Items(v)) out.push_back(Coordinate(n, "a value"));
    return out;
}

// The minimum depends on the shape, two points for a line and three for a polygon; the upper limit
// is shared.
std::vector<Vec2> Points(const json::Value& v, size_t least, const char* primitive) {
    if (!v.is_array() || v.size() < least || v.size() > kMaxPoints) {
        throw Failure{std::string(primitive) + " takes " + std::to_string(least) + " to " +
                      std::to_string(kMaxPoints) + " points"};
    }
    std::vector<Vec2> out;
    for (const json::Value& p : json::Items(v)) {
        if (!p.is_array() || p.size() != 2) throw Failure{"a point is not [x, y]"};
        out.push_back({Coordinate(p[0], "x"), Coordinate(p[1], "y")});
    }
    return out;
}

Color ColorOf(const json::Value& v, const char* what) {
    Color c;
    if (!v.is_string() || !ParseHexColor(v.get<std::string>(), c)) {
        throw Failure{std::string(what) + " is not a colour #RRGGBB or #RRGGBBAA"};
    }
    return c;
}

// Null selects the fallback, which is returned unchecked. Despite the name, 0 is accepted, so a
// caller that needs more than 0 tests for it separately.
float Positive(const json::Value& v, float fallback, float largest, const char* what) {
    if (v.is_null()) return fallback;
    if (!v.is_number()) throw Failure{std::string(what) + " is not a number"};
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < 0.0 || d > largest) {
        throw Failure{std::string(what) + " lies outside 0.." + std::to_string(int(largest))};
    }
    return static_cast<float>(d);
}

// Builds one part from an object holding exactly one primitive plus optional modifiers. Its
// messages start in mid-sentence because Read puts the icon's name and the part number in front.
IconPart PartOf(const json::Value& v, float stroke, float radius) {
    if (!v.is_object()) throw Failure{"is not an object"};
    IconPart part;
    part.width = stroke;
    part.radius = radius;
    int shapes = 0;
    for (const auto& [key, value] : json::Members(v)) {
        if (key == "line") {
            part.kind = IconPart::Kind::Line;
            part.points = Points(value, 2, "a line");
        } else if (key == "arc" || key == "ring") {
            // A ring is stored as an arc whose angles are left at the values IconPart starts with;
            // only an arc reads its own two.
            const bool ring = key == "ring";
            const char* what = ring ? "a ring" : "an arc";
            if (!value.is_array() || value.size() != (ring ? 3u : 5u)) {
                throw Failure{std::string(what) +
                              (ring ? " takes [cx, cy, r]" : " takes [cx, cy, r, from, to]")};
            }
            part.kind = IconPart::Kind::Arc;
            part.centre = {Coordinate(value[0], "the centre"), Coordinate(value[1], "the centre")};
            part.radius = Coordinate(value[2], "the radius");
            if (!ring) {
                part.from = Angle(value[3]);
                part.to = Angle(value[4]);
                // An arc across 0 must be written with a larger end: 350 to 370 is accepted, 350
                // to 10 is not. 0 to 360 is the longest allowed.
                if (!(part.to > part.from && part.to - part.from <= 360.0f)) {
                    throw Failure{
                        "an arc runs clockwise from its first angle to a larger second, "
                        "at most a whole turn"};
                }
            }
        } else if (key == "disc") {
            const auto n = Numbers(value, 3, "a disc");
            part.kind = IconPart::Kind::Disc;
            part.centre = {n[0], n[1]};
            part.radius = n[2];
        } else if (key == "box") {
            const auto n = Numbers(value, 4, "a box");
            // Coordinate lets negative numbers through, so width and height are checked here.
            if (n[2] <= 0.0f || n[3] <= 0.0f) throw Failure{"a box has no area"};
            part.kind = IconPart::Kind::Box;
            part.box = {n[0], n[1], n[2], n[3]};
        } else if (key == "polygon") {
            part.kind = IconPart::Kind::Polygon;
            part.points = Points(value, 3, "a polygon");
        } else if (key == "color") {
            // A part that names a colour no longer follows the icon's ink, which is what OneInk
            // looks at.
            part.ink = false;
            part.color = ColorOf(value, "the colour");
            // Modifiers skip the shape count at the end of the loop, so they neither satisfy nor
            // break the one-primitive rule.
            continue;
        } else if (key == "cut") {
            if (!value.is_boolean()) throw Failure{"cut is true or false"};
            part.cut = value.get<bool>();
            continue;
        } else if (key == "radius") {
            continue;  // read below, once the primitive is known
        } else {
            throw Failure{"has an unknown primitive or key " + Quoted(key) +
                          " (line, arc, ring, disc, box, polygon; color, cut, radius)"};
        }
        ++shapes;
    }
    // Two different primitives in one part would overwrite each other's fields, so both none and
    // several are refused.
    if (shapes != 1) throw Failure{"needs exactly one primitive, has " + std::to_string(shapes)};
    if (v.contains("radius")) {
        if (part.kind != IconPart::Kind::Box && part.kind != IconPart::Kind::Polygon) {
            throw Failure{"only a box or a polygon takes a radius"};
        }
        // Handled after the loop so that the result does not depend on key order. An arc or disc
        // keeps its circle's size in this same field, and has been refused just above if it also
        // has this key.
        part.radius = Positive(v["radius"], radius, 50.0f, "the radius");
    }
    if (part.kind == IconPart::Kind::Arc || part.kind == IconPart::Kind::Disc) {
        // Catches a zero or negative radius given in the primitive itself.
        if (part.radius <= 0.0f) throw Failure{"a circle has no radius"};
    }
    if (part.kind == IconPart::Kind::Box) {
        // Corners can't be rounder than half the shorter side: a 20 by 10 box with radius 8 gets
        // 5. This also tames a file-wide default that is too big for a small box.
        part.radius = std::min(part.radius, std::min(part.box.w, part.box.h) / 2.0f);
    }
    return part;
}

IconSet Read(const json::Value& doc) {
    if (!doc.is_object()) throw Failure{"an icon file is a JSON object"};
    for (const auto& [key, value] : json::Members(doc)) {
        if (key != "stroke" && key != "radius" && key != "icons") {
            throw Failure{"unknown key " + Quoted(key) + " (stroke, radius, icons)"};
        }
    }
    // Null gives a stroke of 8. The stroke and radius are read before the icons because each part
    // starts from them.
    const float stroke = Positive(json::Member(doc, "stroke"), 8.0f, 40.0f, "the stroke");
    if (stroke <= 0.0f) throw Failure{"the stroke is 0"};
    const float radius = Positive(json::Member(doc, "radius"), 0.0f, 50.0f, "the radius");
    const json::Value& icons = json::Member(doc, "icons");
    if (!icons.is_array()) throw Failure{"\"icons\" is not a list"};
    if (icons.size() > kMaxIcons) throw Failure{"more than 512 icons"};
    IconSet set;
    std::set<std::string> names;
    for (size_t i = 0; i < icons.size(); ++i) {
        const json::Value& v = icons[i];
        // Messages count icons from 1; this label serves until the name is known.
        const std::string where = "icon " + std::to_string(i + 1);
        if (!v.is_object()) throw Failure{where + " is not an object"};
        auto icon = std::make_shared<IconShape>();
        icon->name = json::String(json::Member(v, "name"));
        if (icon->name.empty()) throw Failure{where + " has no name"};
        const std::string named = "icon " + Quoted(icon->name);
        // Find returns the first match, so a second icon of the same name could never be reached.
        if (!names.insert(icon->name).second) throw Failure{"two icons are named " + icon->name};
        for (const auto& [key, value] : json::Members(v)) {
            if (key != "name" && key != "ink" && key != "mirrors" && key != "parts") {
                throw Failure{named + " has an unknown key " + Quoted(key) +
                              " (name, ink, mirrors, parts)"};
            }
        }
        // ColorOf knows nothing of the icon, so its failure is caught and thrown again with the
        // icon's name in front.
        try {
            if (v.contains("ink")) icon->ink = ColorOf(v["ink"], "the ink");
            if (v.contains("mirrors")) {
                if (!v["mirrors"].is_boolean()) throw Failure{"mirrors is true or false"};
                icon->mirrors = v["mirrors"].get<bool>();
            }
        } catch (const Failure& f) {
            throw Failure{named + ": " + f.why};
        }
        const json::Value& parts = json::Member(v, "parts");
        if (!parts.is_array() || parts.empty() || parts.size() > kMaxParts) {
            throw Failure{named + " needs a list of 1 to 64 parts"};
        }
        for (size_t p = 0; p < parts.size(); ++p) {
            try {
                icon->parts.push_back(PartOf(parts[p], stroke, radius));
            } catch (const Failure& f) {
                // The result reads like: icon "star", part 2 needs exactly one primitive, has 0.
                throw Failure{named + ", part " + std::to_string(p + 1) + " " + f.why};
            }
        }
        set.Add(std::move(icon));
    }
    return set;
}

}  // namespace

bool IconShape::OneInk() const {
    for (const IconPart& part : parts) {
        // A cut part doesn't count against this, even when it carries a colour of its own.
        if (!part.ink && !part.cut) return false;
    }
    return true;
}

// Searches in order and returns a pointer to the set's own entry, not a copy, so it must not
// outlive the set. Null means no such name.
const std::shared_ptr<const IconShape>* IconSet::Find(const std::string& name) const {
    for (const auto& icon : icons_) {
        if (icon->name == name) return &icon;
    }
    return nullptr;
}

Sprite IconSet::Get(const std::string& name) const {
    const auto* icon = Find(name);
    // An unknown name still gives an Icon sprite, with no shape but with the name that was asked
    // for.
    Sprite s = IconSprite(icon ? *icon : nullptr);
    s.name = name;
    return s;
}

Sprite IconSet::Get(const std::string& name, Color ink) const {
    Sprite s = Get(name);
    // Replaces the fully transparent fill that IconSprite sets.
    s.fill = ink;
    return s;
}

std::vector<std::string> IconSet::Names() const {
    std::vector<std::string> names;
    for (const auto& icon : icons_) names.push_back(icon->name);
    return names;
}

Sprite IconSprite(std::shared_ptr<const IconShape> icon) {
    Sprite s;
    s.kind = Sprite::Kind::Icon;
    // The name has to be copied before the pointer is moved into the sprite below.
    if (icon) s.name = icon->name;
    s.fill = Color{0, 0, 0, 0};
    s.fillBottom = s.fill;
    s.icon = std::move(icon);
    return s;
}

// Returns either a complete set or nothing; a set half built when something fails is discarded.
// The error pointer may be null, and is left alone on success.
std::optional<IconSet> ParseIconSet(const std::string& text, std::string* error) {
    std::string parseError;
    const auto doc = json::Parse(text, &parseError);
    if (!doc) {
        if (error) *error = parseError;
        return std::nullopt;
    }
    try {
        return Read(*doc);
    } catch (const Failure& f) {
        if (error) *error = f.why;
        // The second handler covers the JSON library's own exceptions, such as a value read as the
        // wrong type, so these also come back as an error text.
        return std::nullopt;
    } catch (const json::Value::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace ww
