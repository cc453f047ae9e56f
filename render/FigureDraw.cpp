#include "render/FigureDraw.h"

#include <algorithm>
#include <cmath>

namespace ww::render {

namespace {

// Below this a part cannot change a pixel.
constexpr float kInvisible = 1.0f / 512.0f;
constexpr float kLengthStepsPerOctave = 32.0f;
// Drawn poses per second of animation: the frame rate.
constexpr float kPoseSteps = 30.0f;

bool ShowsNothing(const Sprite& sprite) {
    switch (sprite.kind) {
        case Sprite::Kind::None:
            return true;
        case Sprite::Kind::RoundBox:
        case Sprite::Kind::Circle:
        case Sprite::Kind::Star:
            return sprite.fill.a <= 0.0f && sprite.fillBottom.a <= 0.0f &&
                   (sprite.stroke.a <= 0.0f || sprite.strokeWidth <= 0.0f);
        case Sprite::Kind::Ring:
            return sprite.fill.a <= 0.0f && sprite.fillBottom.a <= 0.0f && sprite.stroke.a <= 0.0f;
        default:
            return false;
    }
}

// Strokes and corners are authored in figure units and grow with the part: the factor to
// canvas units, in steps of 1/32 octave so that a breathing part keeps meeting the same
// cached picture.
float LengthScale(float figureScale, Vec2 partScale) {
    const float exact = figureScale * std::min(std::fabs(partScale.x), std::fabs(partScale.y));
    if (!(exact > 0.0f)) return 0.0f;
    return std::exp2(std::round(std::log2(exact) * kLengthStepsPerOctave) / kLengthStepsPerOctave);
}

}  // namespace

void DrawFigure(Painter& painter, const FigureDisplay& figure, const Rect& nodeRect, float alpha) {
    const FigureAsset* asset = figure.Asset();
    if (!asset || asset->width <= 0.0f || asset->height <= 0.0f) return;
    const float scale = std::min(nodeRect.w / asset->width, nodeRect.h / asset->height);
    if (!(scale > 0.0f)) return;
    const Vec2 centre{nodeRect.x + nodeRect.w / 2.0f, nodeRect.y + nodeRect.h / 2.0f};
    const Color tint{figure.tint.r, figure.tint.g, figure.tint.b, 1.0f};
    const float figureAlpha = alpha * figure.tint.a;

    // Poses are drawn on a grid of animation time: a looping animation then meets the same
    // pictures on every pass, where a real frame clock never repeats its steps, so its parts'
    // turned and sized pictures stay cached instead of being made and dropped again.
    const float time = std::round(figure.AnimationState().Current().time * kPoseSteps) / kPoseSteps;
    for (const FigureDisplay::PartPose& pose : figure.PoseAt(time)) {
        const float partAlpha = pose.alpha * figureAlpha;
        if (partAlpha <= kInvisible) continue;
        const FigurePart& part = *pose.part;
        const Vec2 pivot = centre + pose.position * scale;
        // The shapes are symmetric, so a mirroring scale draws the same as its size.
        const float w = part.size.x * std::fabs(pose.scale.x) * scale;
        const float h = part.size.y * std::fabs(pose.scale.y) * scale;
        const Rect rect{pivot.x - w / 2.0f, pivot.y - h / 2.0f, w, h};
        if (w > 0.0f && h > 0.0f && pose.sprite && !ShowsNothing(*pose.sprite)) {
            const float lengths = LengthScale(scale, pose.scale);
            const Sprite& authored = *pose.sprite;
            if ((authored.strokeWidth != 0.0f || authored.cornerRadius != 0.0f) &&
                lengths != 1.0f) {
                Sprite sprite = authored;
                sprite.strokeWidth *= lengths;
                sprite.cornerRadius *= lengths;
                painter.DrawSprite(sprite, rect, pose.rotation, tint, partAlpha);
            } else {
                painter.DrawSprite(authored, rect, pose.rotation, tint, partAlpha);
            }
        }
        const std::string& text = pose.text ? *pose.text : part.text;
        if (!text.empty()) {
            const float size = (part.textSize > 0.0f ? part.textSize : part.size.y * 0.8f) *
                               std::fabs(pose.scale.y) * scale;
            if (size <= 0.0f) continue;
            const Color colour{part.textColor.r * tint.r, part.textColor.g * tint.g,
                               part.textColor.b * tint.b, 1.0f};
            painter.DrawText(text, size, colour, rect, pose.rotation, partAlpha * part.textColor.a,
                             true);
        }
    }
}

}  // namespace ww::render
