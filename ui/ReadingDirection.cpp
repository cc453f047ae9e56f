#include "ui/ReadingDirection.h"

#include <utility>

#include "platform/Icon.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/PanelUI.h"

namespace ww {

namespace {

bool IsNestedScreen(const Node& node, const Node& root) {
    return &node != &root && node.GetComponent<PanelUI>() != nullptr;
}

void MirrorNode(Node& node) {
    // The pivot's place, W * anchor + position, goes to W - (W * anchor + position); the anchor
    // stays, so code that moves a node by its anchor keeps working.
    const float width = node.Parent() ? node.Parent()->size.x : 0.0f;
    node.position.x = width * (1.0f - 2.0f * node.anchor.x) - node.position.x;
    node.pivot.x = 1.0f - node.pivot.x;
    // A row lays its children out again on every frame: it keeps their mirrored places.
    if (RowLayout* row = node.GetComponent<RowLayout>()) row->mirrored = !row->mirrored;
    if (Label* label = node.GetComponent<Label>()) {
        if (label->align == TextAlign::Left) {
            label->align = TextAlign::Right;
        } else if (label->align == TextAlign::Right) {
            label->align = TextAlign::Left;
        }
    }
    // Only an icon that points the way of reading turns round; pictures keep their sides.
    if (Picture* picture = node.GetComponent<Picture>()) {
        Sprite& sprite = picture->sprite;
        if (sprite.kind == Sprite::Kind::Icon && sprite.icon && sprite.icon->mirrors) {
            sprite.mirrored = !sprite.mirrored;
        }
        MirrorPicture(sprite);
    }
}

void MirrorBelow(Node& node, const Node& root) {
    for (const auto& child : node.Children()) {
        Node& c = *child;
        if (IsNestedScreen(c, root) || c.GetComponent<KeepDirection>()) continue;
        MirrorNode(c);
        MirrorBelow(c, root);
    }
}

void SpeakBelow(Node& node, const Node& root, int language) {
    if (IsNestedScreen(node, root)) return;
    Label* label = node.GetComponent<Label>();
    if (label && !label->ownLanguage && label->language != Label::kKorean) {
        label->language = language;
    }
    for (const auto& child : node.Children()) SpeakBelow(*child, root, language);
}

}  // namespace

bool ReadsRightToLeft(int language) {
    return language == 4;
}

bool WritesPersianDigits(int language) {
    return language == 4;
}

void MirrorPicture(Sprite& sprite) {
    if (sprite.kind == Sprite::Kind::Image && !sprite.mirroredSource.empty()) {
        std::swap(sprite.source, sprite.mirroredSource);
        sprite.mirrored = !sprite.mirrored;
    }
}

void MirrorLayout(Node& root) {
    MirrorBelow(root, root);
}

void SpeakLanguage(Node& root, int language) {
    SpeakBelow(root, root, language);
}

}  // namespace ww
