#pragma once

#include <functional>
#include <string>

#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/Widgets.h"

namespace ww::ui_build {

// The game's look: a warm, soft palette shared by every screen.
namespace palette {
inline constexpr Color kCream = Color::Hex(0xFFF6E9);
inline constexpr Color kPeach = Color::Hex(0xFFD8B5);
inline constexpr Color kCoral = Color::Hex(0xFF8A65);
inline constexpr Color kCoralDark = Color::Hex(0xE0643F);
inline constexpr Color kMint = Color::Hex(0x7ED6B2);
inline constexpr Color kMintDark = Color::Hex(0x4DB38C);
inline constexpr Color kSky = Color::Hex(0x8EC9F5);
inline constexpr Color kSkyDark = Color::Hex(0x5A9FD6);
inline constexpr Color kNight = Color::Hex(0x2E3A66);
inline constexpr Color kNightDeep = Color::Hex(0x1C2340);
inline constexpr Color kInk = Color::Hex(0x4A3B34);
inline constexpr Color kInkSoft = Color::Hex(0x8A766B);
inline constexpr Color kWhite = Color::White();
inline constexpr Color kGold = Color::Hex(0xFFC93C);
inline constexpr Color kSilver = Color::Hex(0xC9D3DD);
// The nine section colours (plates of the word mode), and their night versions, dark enough
// for white text.
inline constexpr Color kDay[9] = {Color::Hex(0xFF9AA2), Color::Hex(0xFFB870), Color::Hex(0xFFDA6B),
                                  Color::Hex(0xA8E6A1), Color::Hex(0x7FD8D0), Color::Hex(0x8EC9F5),
                                  Color::Hex(0xB5A8F0), Color::Hex(0xF3A6D8), Color::Hex(0xC9B79C)};
inline constexpr Color kNightPlates[9] = {
    Color::Hex(0x7C4A8C), Color::Hex(0x4A5A9C), Color::Hex(0x256170),
    Color::Hex(0x317054), Color::Hex(0x705431), Color::Hex(0x8C3E5A),
    Color::Hex(0x5A3E8C), Color::Hex(0x3E5A8C), Color::Hex(0x545463)};
}  // namespace palette

// Darker or lighter by a factor, keeping alpha.
Color Shade(Color c, float factor);

// Places a node by its centre (x, y) in the parent's rectangle, from its top-left corner.
Node& Place(Node& node, float x, float y, float w, float h);
Node& AddBox(Node& parent, const std::string& name, float x, float y, float w, float h);
// A full-size child covering the parent.
Node& AddFill(Node& parent, const std::string& name);

Picture& AddPicture(Node& node, const Sprite& sprite, Color tint = Color::White());
Label& AddLabel(Node& node, const std::string& text, float size, Color color,
                TextAlign align = TextAlign::Center, bool bold = false);
// A text child filling the node.
Label& AddText(Node& parent, const std::string& name, const std::string& text, float size,
               Color color, float x, float y, float w, float h, bool bold = false);

// Buttons with a soft shadow beneath them. The shadow is a sibling drawn just before the
// button (named after it, + "Shadow"), so the face lies on top; hide both together by putting
// them in a node of their own. The round one carries its icon in a child named "Icon".
struct ButtonParts {
    Node* node;
    Button* button;
    Picture* picture;
    Label* label;
};
ButtonParts AddRaisedButton(Node& parent, const std::string& name, float x, float y, float w,
                            float h, Color color, std::function<void()> onPress);
ButtonParts AddRoundButton(Node& parent, const std::string& name, float x, float y, float size,
                           Color color, const Sprite& icon, std::function<void()> onPress);
// A raised button with a white caption.
ButtonParts AddButton(Node& parent, const std::string& name, float x, float y, float w, float h,
                      Color color, const std::string& caption, float captionSize,
                      std::function<void()> onPress);
Node& AddShadow(Node& parent, const std::string& name, float x, float y, float w, float h,
                const Sprite& shape);
// An icon (or any picture), size x size, that lets presses through to what lies beneath.
Node& AddIcon(Node& parent, const std::string& name, const Sprite& icon, float x, float y,
              float size);

Sprite RoundBox(const std::string& name, Color top, Color bottom, float radius,
                Color stroke = Color{0, 0, 0, 0}, float strokeWidth = 0.0f);
Sprite Circle(const std::string& name, Color fill, Color stroke = Color{0, 0, 0, 0},
              float strokeWidth = 0.0f);
Sprite StarSprite(const std::string& name, Color fill);

}  // namespace ww::ui_build
