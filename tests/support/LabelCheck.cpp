/*
 * Walks a tree of interface nodes and collects a line of text for each label, icon or emoji that
 * breaks a rule, without drawing a frame. Ready opens the fonts and must succeed before the first
 * Check, since labels are measured with the renderer it creates. Check visits the shown nodes and
 * hands labels and icons to their own checks, which walk the tree again from the root to find the
 * shape behind a node. Findings go through Note, which drops repeats over the object's whole life.
 */
#include "support/LabelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Icon.h"
#include "platform/Utf8.h"

namespace ww::test {

namespace {

// Undoes the sRGB transfer curve, because luminance is a weighted sum of linear light. Channels
// outside 0 to 1 are clamped first; 0.5 becomes ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
double Linear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

Color Tinted(Color a, Color tint) {
    return {a.r * tint.r, a.g * tint.g, a.b * tint.b, a.a * tint.a};
}

bool Inside(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h;
}

// The last opaque shape drawn before `target` under `point`, in drawing order: its two
// gradient ends. False when the walk reaches the target first with nothing found.
struct Behind {
    bool found = false;
    Color top{};
    Color bottom{};
};

// Visits a node before its children, in order, and overwrites `behind` at each hit, so the last
// shape before the target wins. True means the target was reached and ends the whole walk.
bool Walk(const Node& node, const Node& target, Vec2 point, Behind& behind) {
    // Tested before the node's own picture is looked at, so a target never counts as its own
    // background.
    if (&node == &target) return true;
    if (!node.ActiveSelf()) return false;
    const Group* group = node.GetComponent<Group>();
    if (group && group->alpha < 0.5f) return false;
    const Picture* picture = node.GetComponent<Picture>();
    if (picture && Inside(node.WorldRect(), point)) {
        const Sprite& s = picture->sprite;
        const bool shape = s.kind == Sprite::Kind::RoundBox || s.kind == Sprite::Kind::Circle;
        // Both alphas multiply: a fill of 0.8 under a picture colour of 0.7 gives 0.56, too sheer
        // to count as a background.
        if (shape && s.fill.a * picture->color.a >= 0.6f) {
            behind = {true, Tinted(s.fill, picture->color), Tinted(s.fillBottom, picture->color)};
        }
    }
    for (const auto& child : node.Children()) {
        if (Walk(*child, target, point, behind)) return true;
    }
    return false;
}

bool HasHangul(const std::string& text) {
    for (const char32_t cp : utf8::Decode(text)) {
        if ((cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) ||
            (cp >= 0x3130 && cp <= 0x318F)) {
            return true;
        }
    }
    return false;
}

std::string Quoted(const std::string& text) {
    return "\"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
}

}  // namespace

// The 0.05 keeps the divisor above zero, and max over min makes the order of the arguments
// irrelevant: black and white give 1.05 / 0.05 = 21.
double ContrastRatio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

LabelCheck::LabelCheck() = default;

// The renderer was built on the fonts, so it goes first, and the fonts close before TTF_Quit.
// fonts_ is set only after TTF_Init succeeded, so a failed start never calls TTF_Quit.
LabelCheck::~LabelCheck() {
    renderer_.reset();
    if (fonts_) {
        fonts_.reset();
        TTF_Quit();
    }
}

bool LabelCheck::Ready(std::string* error) {
    if (TTF_Init() != 0) {
        *error = TTF_GetError();
        return false;
    }
    fonts_ = std::make_unique<text::Fonts>();
    if (!fonts_->Check(error)) return false;
    renderer_ = std::make_unique<text::TextRenderer>(*fonts_, 8);
    return true;
}

// insert reports false for a path and kind already seen, whatever the text or `where`, so the
// first finding is the one kept.
void LabelCheck::Note(const Node& node, const std::string& kind, const std::string& text) {
    if (!noted_.insert(node.Path() + "|" + kind).second) return;
    faults_.push_back(node.Path() + ": " + text);
}

void LabelCheck::Check(const Node& root, const std::string& where) {
    std::vector<const Node*> stack{&root};
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        if (!node->ActiveSelf()) continue;
        if (const Group* group = node->GetComponent<Group>(); group && group->alpha <= 0.0f) {
            continue;
        }
        if (const Label* label = node->GetComponent<Label>(); label && !label->text.empty()) {
            CheckLabel(root, *node, *label, where);
        }
        if (const Picture* picture = node->GetComponent<Picture>();
            picture && picture->sprite.kind == Sprite::Kind::Icon) {
            CheckIcon(root, *node, picture->sprite, where);
        }
        if (const Picture* picture = node->GetComponent<Picture>();
            picture && picture->sprite.kind == Sprite::Kind::Emoji && !wordPictures.empty() &&
            !wordPictures.count(picture->sprite.source)) {
            Note(*node, "emoji",
                 "shows the emoji " + picture->sprite.source +
                     ", which is no word's picture: the interface draws its own icons (" + where +
                     ")");
        }
        for (const auto& child : node->Children()) stack.push_back(child.get());
    }
}

void LabelCheck::CheckIcon(const Node& root, const Node& node, const Sprite& icon,
                           const std::string& where) {
    // Recorded before the test below, so IconsShown also lists names the icon file lacks.
    iconsShown_.insert(icon.name);
    if (!icon.icon) {
        Note(node, "icon",
             "shows the icon \"" + icon.name + "\", which icons.json lacks (" + where + ")");
        return;
    }
    // An icon in one ink on a button is held to 3:1 against the button, as large text is.
    bool onButton = false;
    // Starts at the node itself and climbs to the top of the tree, past `root` if need be.
    for (const Node* n = &node; n && !onButton; n = n->Parent()) {
        onButton = n->GetComponent<Button>() != nullptr;
    }
    if (!checkContrast || !onButton || !icon.icon->OneInk()) return;
    const Rect box = node.WorldRect();
    Behind behind;
    Walk(root, node, {box.x + box.w / 2, box.y + box.h / 2}, behind);
    if (!behind.found) return;
    // The sprite's own fill is the ink unless it is fully transparent; then the icon's ink counts.
    const Color ink = icon.fill.a > 0.0f ? icon.fill : icon.icon->ink;
    const double ratio =
        std::min(ContrastRatio(ink, behind.top), ContrastRatio(ink, behind.bottom));
    if (ratio + 1e-6 < 3.0) {
        char numbers[80];
        std::snprintf(numbers, sizeof numbers, " has contrast %.2f:1 on its button, needs 3:1",
                      ratio);
        Note(node, "contrast", "the icon \"" + icon.name + "\"" + numbers + " (" + where + ")");
    }
}

void LabelCheck::CheckLabel(const Node& root, const Node& node, const Label& label,
                            const std::string& where) {
    if (checkLanguage && label.language == 0) {
        Note(node, "language", Quoted(label.text) + " has no language (" + where + ")");
    } else if (checkLanguage && HasHangul(label.text) && label.language != Label::kKorean) {
        Note(node, "language",
             Quoted(label.text) + " is Korean but speaks language " +
                 std::to_string(label.language) + " (" + where + ")");
    }
    // Measured at one pixel per canvas unit.
    const Rect box = node.WorldRect();
    // World height over own height: a label 50 units high shown 100 high has scale 2, so a font
    // size of 30 is fitted as 60. A height of zero falls back to 1 and avoids the division.
    const float scale = node.size.y > 0.0f ? box.h / node.size.y : 1.0f;
    text::TextStyle style;
    style.bold = label.bold;
    style.lang = label.language >= 1 && label.language <= 10
                     ? static_cast<text::Language>(label.language)
                     : text::Language::Korean;
    text::FitBox fit;
    fit.width = box.w;
    fit.height = box.h;
    fit.largestPx = label.fontSize * scale;
    fit.smallestPx = label.SmallestSize() * scale;
    fit.wrap = label.wrap;
    fit.maxLines = label.maxLines;
    const text::FitResult result = text::FitText(*renderer_, label.text, style, fit);
    if (!result.fits) {
        // Measured again at the smallest size only to put numbers into the message; labels that do
        // not wrap pass a wrap width of 0.
        const text::TextBlockSize size = renderer_->Measure(label.text, [&] {
            text::TextStyle s = style;
            s.sizePx = fit.smallestPx;
            s.wrapWidthPx = label.wrap ? box.w : 0.0f;
            return s;
        }());
        char numbers[160];
        std::snprintf(numbers, sizeof numbers,
                      " does not fit %.0f x %.0f at %.0f (it needs %d x %d in %d lines)", box.w,
                      box.h, fit.smallestPx, size.width, size.height, size.lines);
        Note(node, "fit", Quoted(label.text) + numbers + " (" + where + ")");
    }

    Behind behind;
    Walk(root, node, {box.x + box.w / 2, box.y + box.h / 2}, behind);
    if (checkContrast && behind.found && label.color.a >= 0.5f) {
        // Large text: 18 pt, or 14 pt bold, on a phone a thousand units wide.
        const bool large = result.px / scale >= 60.0f || (label.bold && result.px / scale >= 47.0f);
        // px / scale turns the fitted size back into canvas units: 90 px at scale 2 is 45 units,
        // under both limits, so even bold text needs 4.5.
        const double needed = large ? 3.0 : 4.5;
        const double ratio = std::min(ContrastRatio(label.color, behind.top),
                                      ContrastRatio(label.color, behind.bottom));
        if (ratio + 1e-6 < needed) {
            char numbers[120];
            std::snprintf(numbers, sizeof numbers,
                          " has contrast %.2f:1 against its background, "
                          "needs %.1f:1",
                          ratio, needed);
            Note(node, "contrast", Quoted(label.text) + numbers + " (" + where + ")");
        }
    }
}

}  // namespace ww::test
