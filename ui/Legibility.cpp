/*
 * Shifts the colours of labels and button icons until they stand out from the shape behind them.
 * Apply first has Visit walk the whole canvas in drawing order, gathering solid shapes, and below
 * `root` also the labels and icons, each with the number of shapes drawn before it. ShapeBehind
 * then finds the topmost of those shapes under the item's centre, and Legible works out the
 * colour. `memory_` lasts from one Apply to the next and tells a colour chosen here from one the
 * screen has set since.
 */
#include "ui/Legibility.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Icon.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/Widgets.h"

namespace ww {

namespace {

// The ink the palette writes with, and the light it writes on.
constexpr Color kDarkest = Color::Hex(0x2A211D);
constexpr Color kLightest = Color::White();

// Undoes the sRGB curve, since luminance has to be summed from linear light; values outside 0 to 1
// are clamped first.
double Linear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// The alpha stays that of `a`, so a shifted text keeps its transparency.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

struct Shape {
    Rect rect;
    Color top;
    Color bottom;
};

bool Inside(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h;
}

// Labels and icons are noted with a count of shapes and not a pointer, because `shapes` may move
// its elements as it grows. `insideButtons` is a depth, so leaving a nested button does not end
// the outer one.
struct Walk {
    const Node* root;
    std::vector<Shape> shapes;  // opaque shapes in drawing order
    std::vector<std::pair<Label*, const Shape*>> labels;
    std::vector<std::pair<Label*, size_t>> pending;
    std::vector<std::pair<Picture*, size_t>> icons;
    bool insideRoot = false;
    int insideButtons = 0;
};

// An icon drawn in one ink, which a button's face lies behind.
bool IsInkedIcon(const Picture& picture) {
    const Sprite& s = picture.sprite;
    return s.kind == Sprite::Kind::Icon && s.icon && s.icon->OneInk();
}

// Towards the side with room, the darkest ink or white, just far enough for `needed` against
// both ends of the shape's fill.
Color Legible(Color authored, const Shape& behind, double needed) {
    auto worst = [&](Color c) {
        return std::min(ContrastOf(c, behind.top), ContrastOf(c, behind.bottom));
    };
    Color color = authored;
    if (worst(color) < needed) {
        const Color target = worst(kDarkest) >= worst(kLightest) ? kDarkest : kLightest;
        // Each step mixes from the authored colour, not from the last result, in twentieths: step
        // 5 is a quarter of the way. Step 20 is the target itself, which is returned even if it
        // falls short too.
        for (int step = 1; step <= 20 && worst(color) < needed; ++step) {
            color = Mix(authored, target, static_cast<float>(step) / 20.0f);
        }
    }
    return color;
}

const Shape* ShapeBehind(const Walk& walk, const Node& node, size_t shapesBefore) {
    const Rect r = node.WorldRect();
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Runs from the last shape drawn to the first; the test comes before the decrement, so a count
    // of 0 ends at once with nullptr.
    for (size_t i = shapesBefore; i-- > 0;) {
        if (Inside(walk.shapes[i].rect, centre)) return &walk.shapes[i];
    }
    return nullptr;
}

void Visit(const Node& node, Walk& walk) {
    if (!node.ActiveSelf()) return;
    // A faded group is skipped with all its children, so its shapes do not count as a background
    // either.
    if (const Group* group = node.GetComponent<Group>(); group && group->alpha < 0.5f) return;
    const bool isRoot = &node == walk.root;
    if (isRoot) walk.insideRoot = true;
    const bool button = node.GetComponent<Button>() != nullptr;
    if (button) ++walk.insideButtons;
    const Rect rect = node.WorldRect();
    if (Picture* picture = node.GetComponent<Picture>()) {
        if (walk.insideRoot && walk.insideButtons > 0 && IsInkedIcon(*picture)) {
            walk.icons.emplace_back(picture, walk.shapes.size());
        }
        const Sprite& s = picture->sprite;
        const bool shape = s.kind == Sprite::Kind::RoundBox || s.kind == Sprite::Kind::Circle;
        // The two alphas multiply: 0.8 and 0.7 give 0.56, too thin to count. A shape that passes
        // is treated as fully opaque.
        if (shape && s.fill.a * picture->color.a >= 0.6f) {
            const Color tint = picture->color;
            auto tinted = [&](Color c) {
                return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, 1.0f};
            };
            walk.shapes.push_back({rect, tinted(s.fill), tinted(s.fillBottom)});
        }
    }
    // Comes after the node's own picture, so a label on the same node as a box has that box behind
    // it.
    if (walk.insideRoot) {
        if (Label* label = node.GetComponent<Label>(); label && !label->text.empty()) {
            walk.pending.emplace_back(label, walk.shapes.size());
        }
    }
    // Children follow their parent, which gives the drawing order that the shape counts rely on.
    // Both marks are undone only after the children.
    for (const auto& child : node.Children()) Visit(*child, walk);
    if (button) --walk.insideButtons;
    if (isRoot) walk.insideRoot = false;
}

}  // namespace

// The order of the two colours does not matter. White on black gives 1.05 / 0.05 = 21, and the
// added 0.05 keeps the divisor above zero.
double ContrastOf(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double NeededContrast(float fontSize, bool bold) {
    return fontSize >= 60.0f || (bold && fontSize >= 47.0f) ? 3.0 : 4.5;
}

void Legibility::Apply(const Node& canvas, const Node& root) {
    Walk walk;
    walk.root = &root;
    Visit(canvas, walk);
    for (const auto& [label, shapesBefore] : walk.pending) {
        const Shape* behind = ShapeBehind(walk, label->node(), shapesBefore);
        auto found = memory_.find(label);
        if (found == memory_.end() || !(found->second.shown == label->color)) {
            memory_[label] = {label->color, label->color};  // the screen set a colour of its own
        }
        Memory& memory = memory_[label];
        // Starting from the authored colour keeps repeated calls from adding up: a grey darkened
        // for a white panel is judged as that grey again when the panel turns dark.
        Color color = memory.authored;
        if (behind) {
            color =
                Legible(color, *behind, NeededContrast(label->SmallestSize(), label->bold) + 0.05);
        }
        label->color = color;
        memory.shown = color;
    }
    // A button's icon is a graphic that must be made out: 3:1, as large text. Its ink is the
    // sprite's fill when set, else the icon's own.
    for (const auto& [picture, shapesBefore] : walk.icons) {
        Sprite& sprite = picture->sprite;
        auto found = memory_.find(picture);
        if (found == memory_.end() || !(found->second.shown == sprite.fill)) {
            memory_[picture] = {sprite.fill, sprite.fill};
        }
        Memory& memory = memory_[picture];
        // A fill with zero alpha means that none was set, so the icon's own ink is the colour to
        // judge.
        const Color authored = memory.authored.a > 0.0f ? memory.authored : sprite.icon->ink;
        const Shape* behind = ShapeBehind(walk, picture->node(), shapesBefore);
        const Color color = behind ? Legible(authored, *behind, 3.05) : authored;
        // When nothing had to change, the authored fill goes back as it was, so an unset one stays
        // unset and the icon keeps its own ink.
        sprite.fill = color == authored ? memory.authored : color;
        memory.shown = sprite.fill;
    }
}

}  // namespace ww
