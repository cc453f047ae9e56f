/*
 * Walks a tree of nodes and turns what is active into one frame. Draw opens the frame on the
 * caches, pop layers and painter, then DrawNode and DrawContent call each other down the tree,
 * with Place computing a child's rectangle from its parent's. Alpha and the moving flag are handed
 * down the walk, and drawing order is tree order, so later nodes lie on top. The painter just
 * gathers operations; the composer gets the whole list once the walk is over.
 */
#include "render/CanvasRenderer.h"

#include <cmath>
#include <span>
#include <vector>

#include "platform/Camera.h"
#include "platform/Figure.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "render/FigureDraw.h"
#include "render/text/TextRenderer.h"

namespace ww::render {

namespace {

template <class T>
void Take(const Component* component, const T*& slot) {
    // The first component of a kind wins and later ones are ignored. The cast is unchecked, so
    // DrawnAs must name the component's real type.
    if (slot == nullptr) slot = static_cast<const T*>(component);
}

bool Contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

// A child that paints an opaque, square-cornered box over all of `area` hides everything drawn
// before it there: a full-screen panel over the lobby, for instance.
bool HidesWhatLiesBeneath(const Node& child, const Rect& childRect, const Rect& area);

using Look = CanvasRenderer::Look;

// Gathers the node's drawable parts in one pass. The pointers are borrowed from the node, so a
// Look must not outlive its components.
Look LookOf(const Node& node) {
    Look look;
    using Drawn = Component::Drawn;
    for (const auto& owned : node.Components()) {
        const Component* c = owned.get();
        switch (c->DrawnAs()) {
            case Drawn::Nothing:
                break;
            case Drawn::Group:
                Take(c, look.group);
                break;
            case Drawn::Trigger:
                Take(c, look.trigger);
                break;
            case Drawn::Scroll:
                Take(c, look.scroll);
                break;
            case Drawn::Picture:
                Take(c, look.picture);
                break;
            case Drawn::Button:
                Take(c, look.button);
                break;
            case Drawn::Label:
                Take(c, look.label);
                break;
            case Drawn::Slider:
                Take(c, look.slider);
                break;
            case Drawn::Figure:
                Take(c, look.figure);
                break;
        }
    }
    return look;
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The largest rectangle of the bitmap's aspect inside `rect`, centred.
Rect FitAspect(const Rect& rect, int width, int height) {
    // A bitmap without a size, or an empty rectangle, comes back unchanged, which also keeps the
    // divisions below away from zero.
    if (width <= 0 || height <= 0 || rect.w <= 0.0f || rect.h <= 0.0f) return rect;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    if (rect.w / rect.h > aspect) {
        const float w = rect.h * aspect;
        return {rect.x + (rect.w - w) / 2.0f, rect.y, w, rect.h};
    }
    // A 200 x 100 bitmap in a 100 x 100 rectangle keeps the full width and gets height 50,
    // starting 25 lower.
    const float h = rect.w / aspect;
    return {rect.x, rect.y + (rect.h - h) / 2.0f, rect.w, h};
}

bool HidesWhatLiesBeneath(const Node& child, const Rect& childRect, const Rect& area) {
    // Doubt has to end in false: that merely costs some hidden drawing, while a wrong true would
    // leave out siblings that should be seen. The cheap rectangle test comes first and spares most
    // children the look.
    if (!Contains(childRect, area)) return false;
    const Look look = LookOf(child);
    if (look.picture == nullptr) return false;
    if (look.group != nullptr && look.group->alpha < 1.0f) return false;
    // A pop changes the drawn size, so the resting rectangle says nothing about what is covered
    // now.
    if (look.trigger != nullptr && look.trigger->IsPlaying()) return false;
    const Sprite& sprite = look.picture->sprite;
    return sprite.kind == Sprite::Kind::RoundBox && sprite.cornerRadius <= 0.0f &&
           sprite.fill.a >= 1.0f && sprite.fillBottom.a >= 1.0f && look.picture->color.a >= 1.0f;
}

// The hover look of a button under a mouse: it rises a little above its shadow and grows a
// little, around its centre. `hover` runs from 0 (at rest) to 1.
constexpr float kHoverGrowth = 0.04f;
constexpr float kHoverLift = 6.0f;  // canvas units

}  // namespace

CanvasRenderer::Placement CanvasRenderer::Raised(const Placement& p, float hover) {
    // At hover 1 and scale 1, a 100 x 50 button becomes 104 x 52 and its centre rises by 6 units.
    const float factor = 1.0f + kHoverGrowth * hover;
    const float lift = kHoverLift * hover * std::fabs(p.scale.y);
    const Vec2 centre{p.rect.x + p.rect.w / 2.0f, p.rect.y + p.rect.h / 2.0f - lift};
    Placement raised;
    // The scale grows with the rectangle, so children and text placed from it grow too.
    raised.scale = p.scale * factor;
    raised.rect = Rect{centre.x - p.rect.w * factor / 2.0f, centre.y - p.rect.h * factor / 2.0f,
                       p.rect.w * factor, p.rect.h * factor};
    // The pivot keeps its relative place in the grown rectangle, so a pop still scales around the
    // same spot of the button.
    raised.pivot = Vec2{centre.x + (p.pivot.x - p.rect.x - p.rect.w / 2.0f) * factor,
                        centre.y + (p.pivot.y - p.rect.y - p.rect.h / 2.0f) * factor};
    return raised;
}

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, text::TextRenderer& text)
    : renderer_(renderer),
      text_(text),
      sprites_(renderer, text),
      texts_(renderer, text),
      painter_(renderer, sprites_, texts_),
      layers_(renderer, sprites_) {}

void CanvasRenderer::DropSizedCaches() {
    layers_.Clear();
    sprites_.DropSized();
    texts_.Clear();
    text_.DropTextBlocks();
    composer_.Invalidate();
}

// Goes further than DropSizedCaches by clearing the sprites fully and forgetting the text fits,
// but leaves the text renderer's own blocks alone.
void CanvasRenderer::ClearCaches() {
    layers_.Clear();
    sprites_.Clear();
    texts_.Clear();
    painter_.ClearFits();
    composer_.Invalidate();
}

CanvasRenderer::Placement CanvasRenderer::Place(const Node& node, const Placement* parent,
                                                const Node* parentNode) {
    Placement p;
    if (parent == nullptr || parentNode == nullptr) {
        p.scale = node.scale;
        p.pivot = node.position;
    } else {
        p.scale = parent->scale * node.scale;
        // The anchor is a share of the parent's unscaled size and the position an offset in its
        // units. A parent at x 100, 300 wide and at scale 2, with anchor 0.5 and position 10,
        // gives 100 + (150 + 10) * 2 = 420.
        p.pivot = Vec2{parent->rect.x, parent->rect.y} +
                  (node.anchor * parentNode->size + node.position) * parent->scale;
    }
    const Vec2 size = node.size * p.scale;
    // From that pivot at 420, a node 40 wide at scale 2 with its own pivot at 0.5 starts at 420 -
    // 40 = 380.
    p.rect =
        Rect{p.pivot.x - node.pivot.x * size.x, p.pivot.y - node.pivot.y * size.y, size.x, size.y};
    return p;
}

void CanvasRenderer::Draw(const Scene& scene, int widthPx, int heightPx) {
    tweens_ = scene.FindSystem<Tweens>();
    Draw(scene.Root(), widthPx, heightPx);
    // Held for this walk alone, so a later Draw from a bare root does not consult the tweens of
    // another scene.
    tweens_ = nullptr;
}

void CanvasRenderer::Draw(const Node& root, int widthPx, int heightPx) {
    const Rect viewport = camera::ViewportPixels();
    sprites_.BeginFrame();
    texts_.BeginFrame();
    layers_.BeginFrame();
    painter_.BeginFrame(viewport);
    if (viewport.w > 0.0f && viewport.h > 0.0f) {
        // Shapes and texts are drawn at pixel sizes: a new scale makes all of them anew.
        const float unit = viewport.h / camera::kCanvasHeight;
        // Checked before the walk, because gathered operations hold bare texture pointers that a
        // drop in mid-frame could leave dangling.
        if (unit != lastUnit_) {
            if (lastUnit_ != 0.0f) DropSizedCaches();
            lastUnit_ = unit;
        }
        if (root.ActiveSelf()) DrawNode(root, Place(root, nullptr, nullptr), 1.0f, false);
    }
    painter_.EndFrame();
    composer_.Compose(renderer_, painter_.Ops(), widthPx, heightPx);
    // Ended after Compose, since the list may still point at layer textures until then.
    layers_.EndFrame();
}

void CanvasRenderer::DrawNode(const Node& node, const Placement& resting, float alpha,
                              bool moving) {
    const Look look = LookOf(node);
    // Only a button that can be pressed shows that the mouse is over it.
    const bool raised =
        look.button != nullptr && look.button->interactable && look.button->hover > 0.0f;
    const Placement placement = raised ? Raised(resting, look.button->hover) : resting;
    // A hover still in motion changes the size from frame to frame; once it rests, the button gets
    // exact pictures again.
    if (raised && tweens_ != nullptr && tweens_->IsHovering(*look.button)) moving = true;
    if (look.group != nullptr) {
        alpha *= look.group->alpha;
        // A fully faded group leaves out its whole subtree.
        if (!(alpha > 0.0f)) return;
    }
    const bool popping = look.trigger != nullptr && look.trigger->IsPlaying();
    // A layer is tried only when nothing above is changing size. If it is refused, the subtree is
    // drawn under a pushed scale instead.
    if (popping && !moving && DrawLayered(node, look, placement, alpha)) return;
    if (popping) painter_.PushScale(placement.pivot, look.trigger->ScaleNow());
    moving = moving || popping || (tweens_ != nullptr && tweens_->IsScaling(node));
    DrawContent(node, look, placement, alpha, moving);
    if (popping) painter_.PopScale();
}

bool CanvasRenderer::DrawLayered(const Node& node, const Look& look, const Placement& placement,
                                 float alpha) {
    // While the node's own scale is tweened its resting picture changes too, so a kept layer would
    // not match.
    if (!layers_.Enabled() || (tweens_ != nullptr && tweens_->IsScaling(node))) return false;
    // The parts at rest, at their own sizes, gathered apart and drawn as one layer.
    std::vector<DrawOp>& ops = painter_.Ops();
    const std::size_t start = ops.size();
    DrawContent(node, look, placement, alpha, false);
    // The span points into the painter's list, so nothing may be appended before the layer has
    // been drawn from it.
    const std::span<const DrawOp> rest(ops.data() + start, ops.size() - start);
    const SDL_FRect pivot = painter_.ToPixels(Rect{placement.pivot.x, placement.pivot.y, 0, 0});
    PopLayers::Drawn drawn;
    const bool layered =
        layers_.Draw(&node, rest, Vec2{pivot.x, pivot.y}, look.trigger->ScaleNow(), drawn);
    // Runs whether or not a layer was made: with 40 operations before and 55 after, the 15 new
    // ones are taken out again. Left in, they would be painted along with the layer or the scaled
    // fallback.
    ops.resize(start);
    if (layered && drawn.texture != nullptr) {
        // Alpha is 1 because the gathered parts already carry the node's own.
        painter_.DrawExact(drawn.texture, drawn.serial, drawn.source, drawn.target, drawn.solid,
                           1.0f);
    }
    return layered;
}

void CanvasRenderer::DrawContent(const Node& node, const Look& look, const Placement& placement,
                                 float alpha, bool moving) {
    // Set again for each node, since the flag lives in the shared painter and an earlier sibling
    // may have changed it.
    painter_.SetMoving(moving);
    if (look.picture != nullptr) {
        const Picture& picture = *look.picture;
        Color tint = picture.color;
        if (look.button != nullptr) {
            if (!look.button->interactable) {
                tint = Multiply(tint, look.button->disabledTint);
            } else if (look.button->IsHeld()) {
                tint = Multiply(tint, look.button->pressedTint);
            }
        }
        Rect rect = placement.rect;
        const Sprite::Kind kind = picture.sprite.kind;
        const bool bitmap = kind == Sprite::Kind::Emoji || kind == Sprite::Kind::Image;
        // The natural size is looked up just for pictures that may show, sparing the cache those
        // scrolled out of sight.
        if (picture.preserveAspect && bitmap && painter_.MayShow(painter_.ToPixels(rect), 0.0f)) {
            const SpriteCache::Texture natural = sprites_.Natural(picture.sprite);
            rect = FitAspect(rect, natural.width, natural.height);
        }
        // One factor has to serve corners and strokes on both axes, so the geometric mean is used:
        // scales 4 and 1 give 2.
        const float unitScale = std::sqrt(std::fabs(placement.scale.x * placement.scale.y));
        painter_.DrawSpriteScaled(picture.sprite, rect, 0.0f, tint, alpha, unitScale);
    }
    if (look.slider != nullptr) {
        const Slider& slider = *look.slider;
        const Rect& track = placement.rect;
        painter_.DrawPill(track, slider.backColor, alpha);
        const float t = slider.NormalizedValue();
        if (t > 0.0f) {
            const Color fill = slider.fill.Evaluate(slider.gradientByValue ? t : 1.0f);
            painter_.DrawPill(Rect{track.x, track.y, track.w * t, track.h}, fill, alpha);
        }
    }
    if (look.figure != nullptr) DrawFigure(painter_, *look.figure, placement.rect, alpha);
    if (look.label != nullptr && !look.label->text.empty()) {
        const Label& label = *look.label;
        CanvasPainter::TextBox box;
        // Both this and the smallest size follow the vertical scale, so their ratio holds when a
        // node is scaled.
        box.size = label.fontSize * std::fabs(placement.scale.y);
        box.color = label.color;
        box.bold = label.bold;
        box.align = label.align;
        box.wrap = label.wrap;
        box.language = label.language;
        box.smallest = label.SmallestSize() * std::fabs(placement.scale.y);
        box.maxLines = label.maxLines;
        painter_.DrawTextBox(label.text, box, placement.rect, alpha);
    }

    const bool clipped = look.scroll != nullptr;
    // When the scroll area has no visible pixel, the children are skipped together with the pop,
    // as nothing was pushed.
    if (!clipped || painter_.PushClip(placement.rect)) {
        const auto& children = node.Children();
        // Start at the last child that hides the others completely.
        size_t first = 0;
        // Searches from the top down; testing before decrementing lets the unsigned index stop at
        // 0. If the third of five children covers the area, `first` is 2 and the two below it are
        // skipped.
        for (size_t i = children.size(); i-- > 0;) {
            const Node& child = *children[i];
            if (child.ActiveSelf() &&
                HidesWhatLiesBeneath(child, Place(child, &placement, &node).rect, placement.rect)) {
                first = i;
                break;
            }
        }
        for (size_t i = first; i < children.size(); ++i) {
            const Node& child = *children[i];
            if (child.ActiveSelf()) {
                DrawNode(child, Place(child, &placement, &node), alpha, moving);
            }
        }
        if (clipped) painter_.PopClip();
    }
}

}  // namespace ww::render
