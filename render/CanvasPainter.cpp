/*
 * Turns drawing calls in canvas units into a list of DrawOps in viewport pixels; nothing is sent
 * to the SDL renderer here. A call maps its rectangle with ToPixels, leaves early if MayShow finds
 * it outside the clip, takes a texture from the sprite or text cache, and ends in Copy, which may
 * stretch and turn, or CopyExact, which keeps to whole pixels. Both cut the operation to the
 * current clip, hash it and append it to ops_. BeginFrame has to come first, since it sets the
 * scales and the bottom clip, and pushes need matching pops.
 */
#include "render/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "render/text/TextRuns.h"

namespace ww::render {

namespace {

Uint8 ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    // Adding a half rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5,
    // cut to 255.
    return static_cast<Uint8>(std::min(v, 1.0f) * 255.0f + 0.5f);
}

// Persian text shows its numbers in Persian digits (U+06F0..U+06F9); the labels keep ASCII.
std::string_view WithPersianDigits(std::string_view text, std::string& storage) {
    // Text without ASCII digits comes back as the same view, uncopied. Otherwise the result points
    // into `storage`, which must outlive it.
    if (text.find_first_of("0123456789") == std::string_view::npos) return text;
    storage.clear();
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // In UTF-8 these digits are the byte DB followed by B0 to B9, so '7' becomes DB B7.
            storage += static_cast<char>(0xDB);
            storage += static_cast<char>(0xB0 + (c - '0'));
        } else {
            storage += c;
        }
    }
    return storage;
}

text::Language LanguageHint(int language) {
    // The cast is made just for numbers in range; others, the default 0 among them, fall back to
    // Korean.
    if (language >= 1 && language <= 9) return static_cast<text::Language>(language);
    return text::Language::Korean;
}

text::TextStyle::Align StyleAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return text::TextStyle::Align::Left;
        case TextAlign::Center:
            return text::TextStyle::Align::Center;
        case TextAlign::Right:
            return text::TextStyle::Align::Right;
        case TextAlign::Auto:
            return text::TextStyle::Align::Auto;
    }
    return text::TextStyle::Align::Center;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    // When the two do not meet, SDL can leave a negative size in the result, so a plain empty box
    // is returned instead.
    if (SDL_IntersectRect(&a, &b, &out) == SDL_FALSE) return SDL_Rect{0, 0, 0, 0};
    return out;
}

// Rounds outwards so that partly covered pixels count: 10.4 to 15.6 gives left 10 and width 6.
SDL_Rect Enclosing(const SDL_FRect& r) {
    const int left = static_cast<int>(std::floor(r.x));
    const int top = static_cast<int>(std::floor(r.y));
    const int right = static_cast<int>(std::ceil(r.x + r.w));
    const int bottom = static_cast<int>(std::ceil(r.y + r.h));
    return SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

CanvasPainter::CanvasPainter(SDL_Renderer* renderer, SpriteCache& sprites, TextTextures& texts)
    : renderer_(renderer), sprites_(sprites), texts_(texts), fits_(texts.Renderer()) {
    transforms_.reserve(16);
    clips_.reserve(16);
    disc_.kind = Sprite::Kind::Circle;
    // White leaves the tint unchanged when it is multiplied in, so a pill gets exactly the colour
    // it asks for.
    disc_.fill = Color::White();
    disc_.fillBottom = Color::White();
    // ToPixels and CurrentScale read the top of this stack without a check, so an identity entry
    // has to be there even before the first frame.
    transforms_.push_back({});
}

void CanvasPainter::BeginFrame(const Rect& viewportPx) {
    viewport_ = viewportPx;
    // Pixels per canvas unit, one factor for each axis: a 500 x 800 viewport on the 1000 x 1600
    // canvas gives 0.5 for both.
    scaleX_ = viewportPx.w / camera::kCanvasWidth;
    scaleY_ = viewportPx.h / camera::kCanvasHeight;
    // Starting both stacks afresh keeps a push left unpopped in one frame from shifting or
    // clipping the next.
    transforms_.clear();
    transforms_.push_back({});
    clips_.clear();
    ops_.clear();
    moving_ = false;
    // The viewport's pixel edges are rounded the same way the bands are cleared around it.
    const int left = static_cast<int>(std::lround(viewportPx.x));
    const int top = static_cast<int>(std::lround(viewportPx.y));
    const int right = static_cast<int>(std::lround(viewportPx.x + viewportPx.w));
    const int bottom = static_cast<int>(std::lround(viewportPx.y + viewportPx.h));
    clips_.push_back(SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)});
}

void CanvasPainter::EndFrame() {
    // Copy and CopyExact drop what comes without a clip, so late calls add nothing; ops_ stays
    // filled for the caller until the next BeginFrame.
    clips_.clear();
}

SDL_FRect CanvasPainter::ToPixels(const Rect& rect) const {
    const Transform& t = transforms_.back();
    // Pushed scales apply first, in canvas units, then the viewport's. With factor 2, offset -100,
    // scaleX_ 0.5 and a viewport at 30, x 150 becomes 200 and then pixel 130.
    const float x = rect.x * t.factor + t.offset.x;
    const float y = rect.y * t.factor + t.offset.y;
    return SDL_FRect{viewport_.x + x * scaleX_, viewport_.y + y * scaleY_,
                     rect.w * t.factor * scaleX_, rect.h * t.factor * scaleY_};
}

bool CanvasPainter::MayShow(const SDL_FRect& pixels, float rotationDegrees) const {
    if (clips_.empty()) return true;
    const SDL_Rect& clip = clips_.back();
    if (clip.w <= 0 || clip.h <= 0) return false;
    float left = pixels.x, top = pixels.y, right = pixels.x + pixels.w,
          bottom = pixels.y + pixels.h;
    if (rotationDegrees != 0.0f) {
        // Any turn stays inside the circle around the centre.
        const float half = 0.5f * std::sqrt(pixels.w * pixels.w + pixels.h * pixels.h);
        const float cx = pixels.x + pixels.w / 2.0f, cy = pixels.y + pixels.h / 2.0f;
        left = cx - half, right = cx + half, top = cy - half, bottom = cy + half;
    }
    // Boxes that merely touch the clip's edge share no pixel with it and are turned away. A turned
    // box may pass here and still show nothing, as its circle is larger than itself.
    return right > clip.x && bottom > clip.y && left < clip.x + clip.w && top < clip.y + clip.h;
}

void CanvasPainter::PushScale(Vec2 pivot, float factor) {
    const Transform& outer = transforms_.back();
    // p -> outer(pivot + (p - pivot) * factor)
    Transform inner;
    inner.factor = outer.factor * factor;
    // The offset keeps the pivot in place: over an identity, pivot 100 and factor 1.5 give offset
    // -50, so 100 stays at 100 while 120 moves to 130.
    inner.offset = Vec2{outer.factor * pivot.x * (1.0f - factor) + outer.offset.x,
                        outer.factor * pivot.y * (1.0f - factor) + outer.offset.y};
    // `outer` refers into the vector, and a push may move its storage, so the entry is added after
    // the last read of `outer`.
    transforms_.push_back(inner);
}

void CanvasPainter::PopScale() {
    // The frame's identity stays at the bottom, so one pop too many is ignored.
    if (transforms_.size() > 1) transforms_.pop_back();
}

bool CanvasPainter::PushClip(const Rect& rect) {
    const SDL_Rect wanted = Enclosing(ToPixels(rect));
    const SDL_Rect clip = clips_.empty() ? wanted : Intersect(clips_.back(), wanted);
    // The caller must skip PopClip after a false: nothing was pushed, and the pop would take away
    // the enclosing clip.
    if (clip.w <= 0 || clip.h <= 0) return false;
    clips_.push_back(clip);
    return true;
}

void CanvasPainter::PopClip() {
    // The viewport's clip stays at the bottom until EndFrame.
    if (clips_.size() > 1) clips_.pop_back();
}

void CanvasPainter::Copy(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect* source,
                         const SDL_FRect& target, float rotationDegrees, Color tint, float alpha,
                         bool opaque) {
    const Uint8 a = ToByte(tint.a * alpha);
    // The test is on the rounded byte, so an alpha such as 0.001, which is above zero but rounds
    // to 0, adds no operation.
    if (a == 0 || texture == nullptr || clips_.empty()) return;
    DrawOp op;
    op.texture = texture;
    op.serial = serial;
    if (source != nullptr) op.source = *source;
    op.target = target;
    op.rotation = rotationDegrees;
    op.mod = SDL_Color{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), a};
    // An opaque texture drawn unrotated at full alpha is a plain copy, much cheaper in software.
    const bool plain = opaque && a == 255 && rotationDegrees == 0.0f;
    op.blend = plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    op.clip = clips_.back();
    // A turned copy reaches at most half its diagonal from the centre: 30 x 40 has a diagonal of
    // 50, so a 50 x 50 square holds it at any angle.
    SDL_FRect reach = target;
    if (rotationDegrees != 0.0f) {
        const float half = 0.5f * std::sqrt(target.w * target.w + target.h * target.h);
        reach = SDL_FRect{target.x + target.w / 2.0f - half, target.y + target.h / 2.0f - half,
                          2.0f * half, 2.0f * half};
    }
    op.bounds = Intersect(op.clip, Enclosing(reach));
    if (op.bounds.w <= 0 || op.bounds.h <= 0) return;
    // Hashed after the fields above are filled; one set later would not be part of the hash.
    op.hash = HashOp(op);
    ops_.push_back(op);
}

void CanvasPainter::CopyExact(SDL_Texture* texture, std::uint64_t serial, int x, int y, int w,
                              int h, Color tint, float alpha, const SDL_Rect& solid,
                              const SDL_Rect* source) {
    const Uint8 a = ToByte(tint.a * alpha);
    if (a == 0 || texture == nullptr || clips_.empty() || w <= 0 || h <= 0) return;
    DrawOp op;
    op.texture = texture;
    op.serial = serial;
    op.target = SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                          static_cast<float>(h)};
    op.exact = true;
    if (source != nullptr) op.source = *source;
    op.mod = SDL_Color{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), a};
    // Blending can be dropped just when the solid box is as large as the copy. With a smaller one
    // the rest may be see-through and must be blended.
    const bool opaque = solid.w == w && solid.h == h;
    op.blend = opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    op.clip = clips_.back();
    op.bounds = Intersect(op.clip, SDL_Rect{x, y, w, h});
    if (op.bounds.w <= 0 || op.bounds.h <= 0) return;
    op.hash = HashOp(op);
    // Below full alpha what lies beneath shines through, so no solid box is recorded.
    if (a == 255 && solid.w > 0 && solid.h > 0) {
        // The box comes relative to the texture's corner and is moved to pixels: a copy at x 100
        // with solid.x 8 is solid from 108, cut to the visible part.
        op.solid = Intersect(op.bounds, SDL_Rect{x + solid.x, y + solid.y, solid.w, solid.h});
    }
    ops_.push_back(op);
}

void CanvasPainter::DrawSprite(const Sprite& sprite, const Rect& rect, float rotationDegrees,
                               Color tint, float alpha) {
    DrawSpriteScaled(sprite, rect, rotationDegrees, tint, alpha, 1.0f);
}

// Chooses among three ways. At rest, a turned shape is taken ready turned and an unrotated sprite
// is taken at its exact pixel size. The rest, such as turned bitmaps and whatever is moving or
// under a pushed scale, is stretched from the texture that Get returns.
void CanvasPainter::DrawSpriteScaled(const Sprite& sprite, const Rect& rect, float rotationDegrees,
                                     Color tint, float alpha, float unitScale) {
    if (sprite.Empty() || !(tint.a * alpha > 0.0f)) return;
    const SDL_FRect target = ToPixels(rect);
    if (!(target.w > 0.0f && target.h > 0.0f) || !MayShow(target, rotationDegrees)) return;
    // Pixels per unit for corner radius and stroke; the vertical scale serves both axes.
    const float unit = scaleY_ * CurrentScale() * unitScale;
    if (Steady()) {
        if (rotationDegrees != 0.0f && SpriteCache::IsShape(sprite.kind)) {
            // Turned once per half degree and kept: a figure's sway meets the same pictures
            // again on every pass.
            const float turn = std::round(rotationDegrees * 2.0f) / 2.0f;
            const int w = std::max(1, static_cast<int>(std::lround(target.w)));
            const int h = std::max(1, static_cast<int>(std::lround(target.h)));
            // An angle of 3.3 degrees asks for the picture at 3.5, so rounding is off by a quarter
            // degree at most.
            const SpriteCache::Texture turned = sprites_.Exact(sprite, w, h, unit, turn);
            if (turned.texture != nullptr) {
                // The turned picture brings its own width and height, so it is placed by the
                // target's centre and not by its corner.
                const float cx = target.x + target.w / 2.0f, cy = target.y + target.h / 2.0f;
                CopyExact(turned.texture, turned.serial,
                          static_cast<int>(std::lround(cx - turned.width / 2.0f)),
                          static_cast<int>(std::lround(cy - turned.height / 2.0f)), turned.width,
                          turned.height, tint, alpha, turned.solid);
            }
            return;
        }
        if (rotationDegrees == 0.0f) {
            // Both edges are rounded and the size is taken between them, so neighbours sharing an
            // edge leave no gap: 10.4 to 20.6 gives left 10 and width 11, where rounding the width
            // of 10.2 would give 10.
            const int left = static_cast<int>(std::lround(target.x));
            const int top = static_cast<int>(std::lround(target.y));
            const int w = static_cast<int>(std::lround(target.x + target.w)) - left;
            const int h = static_cast<int>(std::lround(target.y + target.h)) - top;
            // A thin rectangle can vanish between pixels: 10.6 to 11.4 rounds to 11 on both sides.
            if (w <= 0 || h <= 0) return;
            const SpriteCache::Texture exact = sprites_.Exact(sprite, w, h, unit, 0.0f);
            // CopyExact does not stretch, so a texture of another size goes on to Get and Copy.
            if (exact.texture != nullptr && exact.width == w && exact.height == h) {
                CopyExact(exact.texture, exact.serial, left, top, w, h, tint, alpha, exact.solid);
                return;
            }
        }
    }
    const SpriteCache::Texture texture = sprites_.Get(sprite, target.w, target.h, unit);
    Copy(texture.texture, texture.serial, nullptr, target, rotationDegrees, tint, alpha,
         texture.opaque);
}

// Fits the text to its box, has the block drawn at a whole pixel size, then places it by alignment
// and letter position. Without a pushed scale it is copied pixel for pixel, otherwise stretched.
void CanvasPainter::DrawTextBox(std::string_view text, const TextBox& box, const Rect& rect,
                                float alpha) {
    if (text.empty() || !(box.color.a * alpha > 0.0f) || !(box.size > 0.0f)) return;
    // Declared outside the branch because `text` may point into it until the end of the method.
    std::string persian;
    if (box.language == static_cast<int>(text::Language::Persian)) {
        text = WithPersianDigits(text, persian);
    }
    text::TextStyle style;
    // Alpha stays at 255 here and is applied when copying, so a fade does not change the style the
    // block is looked up by.
    style.color = SDL_Color{ToByte(box.color.r), ToByte(box.color.g), ToByte(box.color.b), 255};
    style.bold = box.bold;
    style.align = StyleAlign(box.align);
    style.lang = LanguageHint(box.language);
    // The block is drawn at whole pixel sizes and copied at its own size; pushed scales
    // (a button's pop) only stretch it, so an animation does not redraw the text each frame.
    float exactPx = box.size * scaleY_;
    // The label's size comes from its box, measured before any pushed scale (a text without a
    // smallest size keeps its own); the fit also says where its letters stand.
    text::FitBox fit;
    fit.width = rect.w * scaleX_;
    fit.height = rect.h * scaleY_;
    fit.largestPx = exactPx;
    fit.smallestPx = box.smallest > 0.0f ? box.smallest * scaleY_ : exactPx;
    fit.wrap = box.wrap;
    fit.maxLines = box.maxLines;
    const text::FitResult fitted = fits_.Get(text, style, fit);
    if (box.smallest > 0.0f) exactPx = fitted.px;
    const float drawnPx = std::max(1.0f, std::round(exactPx));
    // A fitted size of 20.4 is drawn at 20, and the wrap width shrinks by the same 20 / 20.4,
    // which keeps the room on a line in proportion to the letters.
    const float toDrawn = drawnPx / exactPx;
    style.sizePx = drawnPx;
    style.wrapWidthPx = box.wrap ? std::max(1.0f, rect.w * scaleX_ * toDrawn) : 0.0f;

    const TextTextures::Texture block = texts_.Get(text, style);
    if (block.texture == nullptr) return;
    const SDL_FRect area = ToPixels(rect);
    const bool steady = CurrentScale() == 1.0f;
    // Under a pushed scale the rounding is undone: scale 1.2 with 20.4 drawn at 20 stretches by
    // 1.2 * 20.4 / 20 = 1.224.
    const float stretch = steady ? 1.0f : CurrentScale() / toDrawn;
    const float w = block.width * stretch;
    const float h = block.height * stretch;
    TextAlign align = box.align;
    if (align == TextAlign::Auto) align = block.rtl ? TextAlign::Right : TextAlign::Left;
    const float x = align == TextAlign::Left    ? area.x
                    : align == TextAlign::Right ? area.x + area.w - w
                                                : area.x + (area.w - w) / 2.0f;
    // Centred by its letters, not its line boxes, which sit differently in every script.
    const float letterOffset = fitted.letterShift * drawnPx * stretch;
    // letterShift is a share of the text size: 0.05 at 20 pixels moves an unstretched block down
    // by 1.
    const SDL_FRect target{x, area.y + (area.h - h) / 2.0f + letterOffset, w, h};
    if (!MayShow(target, 0.0f)) return;
    if (steady) {
        // The block already carries the label's colour, so the tint is white. The empty solid box
        // marks that no part of it hides what lies beneath.
        CopyExact(block.texture, block.serial, static_cast<int>(std::lround(target.x)),
                  static_cast<int>(std::lround(target.y)), block.width, block.height,
                  Color::White(), box.color.a * alpha, SDL_Rect{0, 0, 0, 0});
        return;
    }
    Copy(block.texture, block.serial, nullptr, target, 0.0f, Color::White(), box.color.a * alpha);
}

void CanvasPainter::DrawText(const std::string& text, float size, Color color, const Rect& rect,
                             float rotationDegrees, float alpha, bool bold) {
    if (rotationDegrees == 0.0f) {
        // Fields left at their defaults mean centred, unwrapped and without a smallest size.
        TextBox box;
        box.size = size;
        box.color = color;
        box.bold = bold;
        DrawTextBox(text, box, rect, alpha);
        return;
    }
    if (text.empty() || !(color.a * alpha > 0.0f) || !(size > 0.0f)) return;
    const float exactPx = size * scaleY_;
    const float drawnPx = std::max(1.0f, std::round(exactPx));
    text::TextStyle style;
    style.sizePx = drawnPx;
    style.color = SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
    style.bold = bold;
    style.align = text::TextStyle::Align::Center;
    style.lang = text::Language::Korean;
    const TextTextures::Texture block = texts_.Get(text, style);
    if (block.texture == nullptr) return;
    const SDL_FRect area = ToPixels(rect);
    // Turned text is not fitted; a size of 18.6 drawn at 19 is brought back by 18.6 / 19, times
    // the pushed scale.
    const float stretch = CurrentScale() * exactPx / drawnPx;
    const float w = block.width * stretch;
    const float h = block.height * stretch;
    // Centred on the rectangle's centre, so turning around the text's centre turns it there.
    const SDL_FRect target{area.x + (area.w - w) / 2.0f, area.y + (area.h - h) / 2.0f, w, h};
    if (!MayShow(target, rotationDegrees)) return;
    Copy(block.texture, block.serial, nullptr, target, rotationDegrees, Color::White(),
         color.a * alpha);
}

void CanvasPainter::DrawPill(const Rect& rect, Color color, float alpha) {
    if (!(color.a * alpha > 0.0f)) return;
    const SDL_FRect exact = ToPixels(rect);
    if (!(exact.w > 0.0f && exact.h > 0.0f) || !MayShow(exact, 0.0f)) return;
    // On whole pixels: the ends are plain copies of a disc made at the bar's own height.
    const float left = std::round(exact.x), top = std::round(exact.y);
    // A thin bar keeps at least one pixel of height, while a width that rounds to nothing is
    // dropped below.
    const SDL_FRect target{left, top, std::round(exact.x + exact.w) - left,
                           std::max(1.0f, std::round(exact.y + exact.h) - top)};
    if (!(target.w > 0.0f)) return;
    const int side = static_cast<int>(target.h);
    const SpriteCache::Texture disc = sprites_.Exact(disc_, side, side, scaleY_, 0.0f);
    if (disc.texture == nullptr) return;
    // Left half of the disc, a stretched middle column, right half: round ends at any length.
    const int half = disc.width / 2;
    // A bar shorter than its height squeezes its ends: with a disc of 20 and a width of 9, the cap
    // is 4 instead of 10, leaving one middle pixel.
    const float cap = std::min(static_cast<float>(half), std::floor(target.w / 2.0f));
    const SDL_Rect leftSource{0, 0, half, disc.height};
    const SDL_Rect rightSource{disc.width - half, 0, half, disc.height};
    const SDL_Rect middleSource{half, 0, 1, disc.height};
    // The pieces meet without overlapping, so a see-through bar shows no darker seams. At a width
    // of 1 the caps are empty, Copy drops them, and the middle alone is drawn.
    Copy(disc.texture, disc.serial, &leftSource, SDL_FRect{target.x, target.y, cap, target.h}, 0.0f,
         color, alpha);
    if (target.w > 2.0f * cap) {
        Copy(disc.texture, disc.serial, &middleSource,
             SDL_FRect{target.x + cap, target.y, target.w - 2.0f * cap, target.h}, 0.0f, color,
             alpha);
    }
    Copy(disc.texture, disc.serial, &rightSource,
         SDL_FRect{target.x + target.w - cap, target.y, cap, target.h}, 0.0f, color, alpha);
}

}  // namespace ww::render
