#include "scene/Builder.h"

#include <algorithm>

namespace ww::ui_build {

Color Shade(Color c, float factor) {
    auto f = [&](float v) { return std::clamp(v * factor, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Node& Place(Node& node, float x, float y, float w, float h) {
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

ButtonParts AddButton(Node& parent, const std::string& name, float x, float y, float w, float h,
                      Color color, const std::string& caption, float captionSize,
                      std::function<void()> onPress) {
    Node& node = AddBox(parent, name, x, y, w, h);
    // The shadow sits below the face, slightly lower, so the button looks pressable.
    Node& shadow = AddBox(node, "Shadow", w / 2, h / 2 + 8, w, h);
    AddPicture(shadow, RoundBox("shadow", Shade(color, 0.72f), Shade(color, 0.72f), h * 0.3f));
    shadow.GetComponent<Picture>()->raycastTarget = false;
    Picture& face = AddPicture(node, RoundBox(name, Shade(color, 1.08f), color, h * 0.3f,
                                              Shade(color, 0.8f), 3.0f));
    Button& button = node.AddComponent<Button>();
    if (onPress) button.AddListener(std::move(onPress));
    Label* label = nullptr;
    if (!caption.empty()) {
        label = &AddText(node, "Caption", caption, captionSize, palette::kWhite, w / 2, h / 2,
                         w - 24, h - 8, true);
    }
    return {&node, &button, &face, label};
}

ButtonParts AddIconButton(Node& parent, const std::string& name, float x, float y, float size,
                          Color color, const std::string& emoji, std::function<void()> onPress) {
    Node& node = AddBox(parent, name, x, y, size, size);
    Node& shadow = AddBox(node, "Shadow", size / 2, size / 2 + 6, size, size);
    AddPicture(shadow, Circle("shadow", Shade(color, 0.72f))).raycastTarget = false;
    Picture& face = AddPicture(node, Circle(name, color, Shade(color, 0.8f), 3.0f));
    Button& button = node.AddComponent<Button>();
    if (onPress) button.AddListener(std::move(onPress));
    Node& icon = AddBox(node, "Icon", size / 2, size / 2, size * 0.62f, size * 0.62f);
    AddPicture(icon, Sprite::Emoji(emoji)).raycastTarget = false;
    return {&node, &button, &face, nullptr};
}

}  // namespace ww::ui_build
