/*
 * Builds pieces of the screens' node trees: a node is added and placed, then given a picture or a
 * label, and the buttons are put together from these same steps. The Add functions return what
 * they made, so that the caller can go on setting it up. The sprite functions only fill in a value
 * and touch no node. The order of calls counts for buttons, whose shadow must be added before the
 * face.
 */
#include "scene/Builder.h"

#include <algorithm>

namespace ww::ui_build {

Color Shade(Color c, float factor) {
    // Factors above 1 are in use, so the clamp matters: a channel of 0.95 lightened by 1.08 would
    // be 1.026 and is held at 1.
    auto f = [&](float v) { return std::clamp(v * factor, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Node& Place(Node& node, float x, float y, float w, float h) {
    // The anchor is the parent's corner and the pivot the node's middle, so a 100 x 40 box placed
    // at (50, 20) covers 0 to 100 across and 0 to 40 down.
    node.anchor = {0.0f, 0.0f};
    node.pivot = {0.5f, 0.5f};
    node.position = {x, y};
    node.size = {w, h};
    return node;
}

Node& AddBox(Node& parent, const std::string& name, float x, float y, float w, float h) {
    return Place(parent.AddChild(name), x, y, w, h);
}

Node& AddFill(Node& parent, const std::string& name) {
    Node& node = parent.AddChild(name);
    node.anchor = {0.0f, 0.0f};
    node.pivot = {0.0f, 0.0f};
    node.position = {0.0f, 0.0f};
    // The parent's size is taken at this moment, so it must be set before the call.
    node.size = parent.size;
    return node;
}

Picture& AddPicture(Node& node, const Sprite& sprite, Color tint) {
    Picture& picture = node.AddComponent<Picture>();
    picture.sprite = sprite;
    picture.color = tint;
    return picture;
}

Label& AddLabel(Node& node, const std::string& text, float size, Color color, TextAlign align,
                bool bold) {
    Label& label = node.AddComponent<Label>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.align = align;
    label.bold = bold;
    return label;
}

Label& AddText(Node& parent, const std::string& name, const std::string& text, float size,
               Color color, float x, float y, float w, float h, bool bold) {
    return AddLabel(AddBox(parent, name, x, y, w, h), text, size, color, TextAlign::Center, bold);
}

Sprite RoundBox(const std::string& name, Color top, Color bottom, float radius, Color stroke,
                float strokeWidth) {
    // Box takes the radius between the two colours, unlike this function, so keep the order when
    // changing the call.
    Sprite s = Sprite::Box(name, top, radius, bottom);
    s.stroke = stroke;
    s.strokeWidth = strokeWidth;
    return s;
}

Sprite Circle(const std::string& name, Color fill, Color stroke, float strokeWidth) {
    Sprite s;
    s.kind = Sprite::Kind::Circle;
    s.name = name;
    s.fill = fill;
    s.fillBottom = fill;
    s.stroke = stroke;
    s.strokeWidth = strokeWidth;
    return s;
}

Sprite StarSprite(const std::string& name, Color fill) {
    Sprite s;
    s.kind = Sprite::Kind::Star;
    s.name = name;
    s.fill = fill;
    s.fillBottom = Shade(fill, 0.85f);
    s.stroke = Shade(fill, 0.7f);
    s.strokeWidth = 3.0f;
    return s;
}

Node& AddShadow(Node& parent, const std::string& name, float x, float y, float w, float h,
                const Sprite& shape) {
    // The shadow lies 8 units lower than the given y, which leaves a strip of it showing below the
    // face.
    Node& shadow = AddBox(parent, name + "Shadow", x, y + 8, w, h);
    AddPicture(shadow, shape).hitTarget = false;
    return shadow;
}

Node& AddIcon(Node& parent, const std::string& name, const Sprite& icon, float x, float y,
              float size) {
    Node& node = AddBox(parent, name, x, y, size, size);
    AddPicture(node, icon).hitTarget = false;
    return node;
}

ButtonParts AddRaisedButton(Node& parent, const std::string& name, float x, float y, float w,
                            float h, Color color, std::function<void()> onPress) {
    // The corner radius is 30% of the height up to a limit: a height of 100 gives 30, while 160
    // and more give 48.
    const float radius = std::min(h * 0.3f, 48.0f);
    AddShadow(parent, name, x, y, w, h,
              RoundBox("shadow", Shade(color, 0.72f), Shade(color, 0.72f), radius));
    Node& node = AddBox(parent, name, x, y, w, h);
    Picture& face = AddPicture(
        node, RoundBox(name, Shade(color, 1.08f), color, radius, Shade(color, 0.85f), 3));
    Button& button = node.AddComponent<Button>();
    // An empty onPress registers nothing; the caller can still attach a handler through the
    // returned parts.
    if (onPress) button.OnPress(std::move(onPress));
    return {&node, &button, &face, nullptr};
}

ButtonParts AddRoundButton(Node& parent, const std::string& name, float x, float y, float size,
                           Color color, const Sprite& icon, std::function<void()> onPress) {
    // AddShadow lowers the shadow by 8, so passing y - 2 leaves it 6 below the round face.
    AddShadow(parent, name, x, y - 2, size, size, Circle("shadow", Shade(color, 0.72f)));
    Node& node = AddBox(parent, name, x, y, size, size);
    Picture& face = AddPicture(node, Circle(name, Shade(color, 1.05f), Shade(color, 0.85f), 3));
    Button& button = node.AddComponent<Button>();
    if (onPress) button.OnPress(std::move(onPress));
    // The icon is a child, so its place is given within the button: at size 100 it is centred at
    // (50, 50) and is 62 wide.
    AddIcon(node, "Icon", icon, size / 2, size / 2, size * 0.62f);
    return {&node, &button, &face, nullptr};
}

ButtonParts AddButton(Node& parent, const std::string& name, float x, float y, float w, float h,
                      Color color, const std::string& caption, float captionSize,
                      std::function<void()> onPress) {
    ButtonParts parts = AddRaisedButton(parent, name, x, y, w, h, color, std::move(onPress));
    // Without a caption no label is made and parts.label stays null, which callers must allow for.
    if (!caption.empty()) {
        // The text box keeps a margin of 12 on the left and right and 4 above and below.
        parts.label = &AddText(*parts.node, "Caption", caption, captionSize, palette::kWhite, w / 2,
                               h / 2, w - 24, h - 8, true);
    }
    return parts;
}

}  // namespace ww::ui_build
