/*
 * Turns a scaling widget's parts into one picture and hands back a single unscaled copy. Draw
 * checks the parts, finds their common box and compares them with what the owner's layer was built
 * from. If they differ, MakeRest renders them at rest size and reads the pixels back into a
 * surface. If the size in whole pixels has changed, MakeStep stretches that surface into the
 * layer's streaming texture. Draw marks a layer with the current frame number and EndFrame removes
 * layers without that mark, so BeginFrame must come before a frame's draws and EndFrame after
 * them.
 */
#include "render/PopLayers.h"

#include <algorithm>
#include <cmath>

#include "render/OpaqueBox.h"
#include "render/PixelBlend.h"
#include "render/PixelStretch.h"
#include "render/SpriteCache.h"

namespace ww::render {

namespace {

// Linear filtering reads one pixel around each sample: this far inside the stretched opaque
// box, every pixel is still fully opaque.
constexpr int kSolidMargin = 2;
// What blending leaves of a fully opaque pixel's alpha, at worst.
constexpr Uint32 kNearlyOpaque = 251;
// The pop's largest size against its rest, with a little to spare.
constexpr double kRoom = 1.2;
// Layers larger than this are not worth their memory (a whole panel popping).
constexpr long long kLargestLayerArea = 512 * 512;

// Four bytes for each ARGB8888 pixel, widened before multiplying so that the product is not formed
// in int.
std::size_t BytesOf(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// The casts cut any fraction towards zero.
SDL_Rect TargetOf(const DrawOp& op) {
    return SDL_Rect{static_cast<int>(op.target.x), static_cast<int>(op.target.y),
                    static_cast<int>(op.target.w), static_cast<int>(op.target.h)};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The renderer blends onto the layer's transparent pixels as premultiplied colour; copies
// expect it straight. A fully transparent pixel takes the colour of an opaque neighbour, so
// that stretching does not darken the edges towards black.
void Unpremultiply(SDL_Surface& surface) {
    // Two passes: the second spreads colours, so it needs the straight ones that the first leaves
    // behind.
    const int w = surface.w, h = surface.h;
    auto row = [&surface](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                         static_cast<std::size_t>(y) * surface.pitch);
    };
    for (int y = 0; y < h; ++y) {
        Uint32* p = row(y);
        for (int x = 0; x < w; ++x) {
            const Uint32 a = p[x] >> 24;
            if (a == 255 || a == 0) continue;
            // The renderer's blending lets an opaque pixel's alpha slip by a step or two; its
            // colour is what blending over an opaque screen gives.
            if (a >= kNearlyOpaque) {
                p[x] |= 0xFF000000u;
                continue;
            }
            // Divides the alpha back out, rounding to nearest: at alpha 128 a stored 64 becomes
            // (64 * 255 + 64) / 128 = 128. Rounding in the blend can leave a channel above its
            // alpha, and the cap keeps that from spilling into the next channel: 130 at alpha 128
            // would give 259.
            const auto straight = [a](Uint32 c) {
                return std::min<Uint32>(255, (c * 255 + a / 2) / a);
            };
            p[x] = (a << 24) | (straight((p[x] >> 16) & 0xFF) << 16) |
                   (straight((p[x] >> 8) & 0xFF) << 8) | straight(p[x] & 0xFF);
        }
    }
    for (int y = 0; y < h; ++y) {
        Uint32* p = row(y);
        const Uint32* above = y > 0 ? row(y - 1) : nullptr;
        const Uint32* below = y + 1 < h ? row(y + 1) : nullptr;
        for (int x = 0; x < w; ++x) {
            if ((p[x] >> 24) != 0) continue;
            Uint32 neighbour = 0;
            const auto take = [&neighbour](Uint32 c) {
                // The first neighbour with any alpha wins, in the order left, right, above, below.
                // Zero can mean "none yet" because a taken pixel has a non-zero alpha byte.
                if (neighbour == 0 && (c >> 24) != 0) neighbour = c;
            };
            if (x > 0) take(p[x - 1]);
            if (x + 1 < w) take(p[x + 1]);
            if (above != nullptr) take(above[x]);
            if (below != nullptr) take(below[x]);
            // Alpha stays zero, so a pixel filled here is not taken as a neighbour later, even
            // though the pass works in place. Colour thus spreads by one pixel, and pixels further
            // out become plain zero.
            p[x] = neighbour & 0x00FFFFFFu;  // its colour, still fully transparent
        }
    }
}

}  // namespace

// Draw compares whole part lists with this to decide whether the rest picture still holds. The
// texture pointer is not kept in a Part; the serial stands for the picture.
bool PopLayers::Part::operator==(const Part& b) const {
    return serial == b.serial && SameRect(at, b.at) && SameRect(source, b.source) &&
           mod.r == b.mod.r && mod.g == b.mod.g && mod.b == b.mod.b && mod.a == b.mod.a &&
           blend == b.blend;
}

PopLayers::PopLayers(SDL_Renderer* renderer, SpriteCache& sprites)
    : renderer_(renderer), sprites_(sprites) {
    SDL_RendererInfo info;
    // Both flags are needed: the gain is the software renderer's, and MakeRest draws into a target
    // texture. A null renderer leaves the layers off.
    enabled_ = renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
               (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
               (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

// Clear calls into the sprite cache, so the cache must outlive this object.
PopLayers::~PopLayers() {
    Clear();
}

void PopLayers::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) Clear();
}

bool PopLayers::Fits(std::span<const DrawOp> ops) {
    if (ops.empty()) return false;
    for (const DrawOp& op : ops) {
        // Bounds that differ from the target mean a clipped or turned part, which a plain copy in
        // MakeRest would not reproduce. One such part rules out the whole widget.
        if (!op.exact || op.rotation != 0.0f || !SameRect(op.bounds, TargetOf(op))) return false;
    }
    return true;
}

// Both counts move together here and in Release; changing one alone would put Bytes() out of step
// with the cache.
void PopLayers::Charge(std::size_t bytes) {
    bytes_ += bytes;
    sprites_.Charge(bytes);
}

void PopLayers::Release(std::size_t bytes) {
    bytes_ -= bytes;
    sprites_.Release(bytes);
}

void PopLayers::Drop(Layer& layer) {
    if (layer.rest) Release(BytesOf(layer.box.w, layer.box.h));
    if (layer.step) Release(BytesOf(layer.roomWidth, layer.roomHeight));
    layer.rest.reset();
    layer.step.reset();
}

void PopLayers::Clear() {
    for (auto& [owner, layer] : layers_) Drop(layer);
    layers_.clear();
}

void PopLayers::EndFrame() {
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        // Erasing alone would free the pixels but leave their bytes charged to the sprite cache.
        Drop(it->second);
        it = layers_.erase(it);
    }
}

bool PopLayers::MakeRest(Layer& layer, std::span<const DrawOp> rest) {
    const SDL_Rect& box = layer.box;
    TexturePtr target(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, box.w, box.h));
    SurfacePtr pixels(
        SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target || !pixels) return false;
    // Layers are made in the middle of a frame, so the target in use is put back whether or not
    // the read succeeds.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target.get()) != 0) return false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // A new target's content is undefined and the parts blend onto it, so it has to start fully
    // transparent.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    for (const DrawOp& op : rest) {
        // Modulation and blend mode belong to the texture, not to the copy, so they are set again
        // before each part; two parts may share a texture.
        SDL_SetTextureColorMod(op.texture, op.mod.r, op.mod.g, op.mod.b);
        SDL_SetTextureAlphaMod(op.texture, op.mod.a);
        SDL_SetTextureBlendMode(op.texture, op.blend);
        SDL_Rect at = TargetOf(op);
        at.x -= box.x;
        at.y -= box.y;
        // A source without width stands for the whole texture.
        SDL_RenderCopy(renderer_, op.texture, op.source.w > 0 ? &op.source : nullptr, &at);
    }
    // Reads from the current render target, so this must come before the previous one is restored.
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           pixels->pixels, pixels->pitch) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (!read) return false;
    Unpremultiply(*pixels);
    SDL_SetSurfaceBlendMode(pixels.get(), SDL_BLENDMODE_NONE);
    // This also drops the stretched texture, which still shows the old parts. Draw then finds no
    // step and stretches anew even if the size is unchanged.
    Drop(layer);
    // Measured after Unpremultiply, which lifts nearly opaque pixels back to 255.
    layer.restSolid = OpaqueBox(*pixels);
    layer.rest = std::move(pixels);
    Charge(BytesOf(box.w, box.h));
    return true;
}

bool PopLayers::MakeStep(Layer& layer, int width, int height) {
    // One streaming texture per layer, with room for the whole pop: each frame's size is
    // stretched straight into it and copied from its corner.
    if (!layer.step || width > layer.roomWidth || height > layer.roomHeight) {
        const int roomWidth = std::max(width, static_cast<int>(std::ceil(layer.box.w * kRoom)));
        const int roomHeight = std::max(height, static_cast<int>(std::ceil(layer.box.h * kRoom)));
        TexturePtr step(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, roomWidth, roomHeight));
        if (!step) return false;
        SDL_SetTextureBlendMode(step.get(), SDL_BLENDMODE_BLEND);
        // Must run before the room sizes are overwritten, since they tell how much the old texture
        // was charged.
        if (layer.step) Release(BytesOf(layer.roomWidth, layer.roomHeight));
        layer.step = std::move(step);
        layer.roomWidth = roomWidth;
        layer.roomHeight = roomHeight;
        Charge(BytesOf(roomWidth, roomHeight));
    }
    const SDL_Rect region{0, 0, width, height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(layer.step.get(), &region, &pixels, &pitch) != 0) return false;
    // The rest picture is plain ARGB8888 (made here): copied or stretched row by row.
    const SDL_Surface& rest = *layer.rest;
    auto* to = static_cast<std::uint32_t*>(pixels);
    const auto* from = static_cast<const std::uint32_t*>(rest.pixels);
    if (width == rest.w && height == rest.h) {
        // Pitches are in bytes while the pixel helpers count pixels, hence the division by 4.
        // White leaves the colours as they are: the parts' own modulation is already in the rest
        // picture.
        CopyPixels(to, pitch / 4, from, rest.pitch / 4, width, height,
                   SDL_Color{255, 255, 255, 255});
    } else {
        StretchPixels(to, pitch / 4, width, height, from, rest.pitch / 4, rest.w, rest.h);
    }
    SDL_UnlockTexture(layer.step.get());
    layer.stepWidth = width;
    layer.stepHeight = height;
    // The texture pointer stays the same while its pixels change, so a new serial is what tells
    // one size's picture from the next.
    layer.serial = sprites_.NewSerial();
    // The rest picture's opaque box, stretched and shrunk by what filtering blurs.
    layer.stepSolid = SDL_Rect{0, 0, 0, 0};
    const SDL_Rect& solid = layer.restSolid;
    if (solid.w > 0 && solid.h > 0) {
        const double sx = static_cast<double>(width) / layer.box.w;
        const double sy = static_cast<double>(height) / layer.box.h;
        // Edges round inwards before the margin. With a 100 wide box stretched to 125 and an
        // opaque span from 10 to 90, left is 13 + 2 = 15 and right is 112 - 2 = 110. A span too
        // thin to survive this leaves the box empty.
        const int left = static_cast<int>(std::ceil(solid.x * sx)) + kSolidMargin;
        const int top = static_cast<int>(std::ceil(solid.y * sy)) + kSolidMargin;
        const int right = static_cast<int>(std::floor((solid.x + solid.w) * sx)) - kSolidMargin;
        const int bottom = static_cast<int>(std::floor((solid.y + solid.h) * sy)) - kSolidMargin;
        if (right > left && bottom > top) layer.stepSolid = {left, top, right - left, bottom - top};
    }
    return true;
}

bool PopLayers::Draw(const void* owner, std::span<const DrawOp> rest, Vec2 pivotPx, float scale,
                     Drawn& drawn) {
    drawn = Drawn{};
    // Written as a negated comparison so that NaN is refused too; the finite check stops infinity.
    if (!enabled_ || !Fits(rest) || !(scale > 0.0f) || !std::isfinite(scale)) return false;
    SDL_Rect box = TargetOf(rest.front());
    for (const DrawOp& op : rest) {
        const SDL_Rect at = TargetOf(op);
        // The far edges are worked out first because they need the box's old corner, which the
        // next lines move.
        const int right = std::max(box.x + box.w, at.x + at.w);
        const int bottom = std::max(box.y + box.h, at.y + at.h);
        box.x = std::min(box.x, at.x);
        box.y = std::min(box.y, at.y);
        box.w = right - box.x;
        box.h = bottom - box.y;
    }
    // Widened so that the product cannot overflow int. 600 by 400 passes, 600 by 450 does not.
    if (static_cast<long long>(box.w) * box.h > kLargestLayerArea) return false;
    parts_.clear();
    for (const DrawOp& op : rest) {
        SDL_Rect at = TargetOf(op);
        // Positions are kept relative to the box, so a widget that only moved compares equal and
        // keeps its picture.
        at.x -= box.x;
        at.y -= box.y;
        parts_.push_back(Part{op.serial, at, op.source, op.mod, op.blend});
    }
    Layer& layer = layers_[owner];
    // Marked before any early return, so a pop shrunk to nothing keeps its layer through EndFrame.
    layer.frame = frame_;
    if (!layer.rest || layer.box.w != box.w || layer.box.h != box.h || layer.parts != parts_) {
        layer.box = box;
        if (!MakeRest(layer, rest)) {
            Drop(layer);
            // The reference to the layer is dead after this.
            layers_.erase(owner);
            return false;
        }
        layer.parts = parts_;
    }
    layer.box = box;  // the same picture may have moved

    const float x = pivotPx.x + (static_cast<float>(box.x) - pivotPx.x) * scale;
    const float y = pivotPx.y + (static_cast<float>(box.y) - pivotPx.y) * scale;
    const int left = static_cast<int>(std::lround(x));
    const int top = static_cast<int>(std::lround(y));
    // Both edges are rounded and the size is their difference, so the far edge lands on its own
    // nearest pixel. With x at 10.4 and a scaled width of 20.3, the edges are 10 and 31 and the
    // width is 21, not 20.
    const int width = static_cast<int>(std::lround(x + static_cast<float>(box.w) * scale)) - left;
    const int height = static_cast<int>(std::lround(y + static_cast<float>(box.h) * scale)) - top;
    if (width <= 0 || height <= 0) return true;  // shrunk to nothing: nothing to draw
    // Only a change of size needs new pixels; a move reuses the texture and its serial.
    if (!layer.step || layer.stepWidth != width || layer.stepHeight != height) {
        if (!MakeStep(layer, width, height)) return false;
    }
    drawn.texture = layer.step.get();
    drawn.serial = layer.serial;
    drawn.target = SDL_Rect{left, top, width, height};
    drawn.source = SDL_Rect{0, 0, width, height};
    drawn.solid = layer.stepSolid;
    return true;
}

}  // namespace ww::render
