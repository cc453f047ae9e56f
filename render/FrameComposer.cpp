#include "render/FrameComposer.h"

#include <algorithm>

#include "render/HashMix.h"
#include "render/PixelBlend.h"
#include "render/ReadableTextures.h"

namespace ww::render {

namespace {

// More separate rectangles than this cost more in passes over the list than they save.
constexpr std::size_t kMostRectangles = 48;
// Two rectangles whose bounding box adds at most this many pixels are drawn as one.
constexpr long long kJoinWaste = 256;
// Opaque boxes kept per rectangle to hide what lies beneath them: a few do nearly all of it.
constexpr std::size_t kMostCovers = 16;
constexpr std::size_t kHidden = ~std::size_t{0};
// Smaller blended copies are not split into pieces: the pieces' own cost would outweigh it.
constexpr long long kSplitArea = 32 * 32;
// An opaque piece smaller than this is blended with the rest: a texture that changes between
// plain and blended copies makes the software renderer choose its copy routine again, which
// costs as much as blending about this many pixels.
constexpr long long kPlainArea = 48 * 48;

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

long long Area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameOp(const DrawOp& a, const DrawOp& b) {
    return a.hash == b.hash && a.serial == b.serial && SameRect(a.source, b.source) &&
           a.target.x == b.target.x && a.target.y == b.target.y && a.target.w == b.target.w &&
           a.target.h == b.target.h && a.exact == b.exact && a.rotation == b.rotation &&
           a.mod.r == b.mod.r && a.mod.g == b.mod.g && a.mod.b == b.mod.b && a.mod.a == b.mod.a &&
           a.blend == b.blend && SameRect(a.clip, b.clip);
}

// What of `r` lies outside `hole` (inside r), as up to four rectangles.
void Subtract(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    if (Empty(hole)) {
        out.push_back(r);
        return;
    }
    const int top = hole.y - r.y, bottom = r.y + r.h - (hole.y + hole.h);
    const int left = hole.x - r.x, right = r.x + r.w - (hole.x + hole.w);
    if (top > 0) out.push_back({r.x, r.y, r.w, top});
    if (bottom > 0) out.push_back({r.x, hole.y + hole.h, r.w, bottom});
    if (left > 0) out.push_back({r.x, hole.y, left, hole.h});
    if (right > 0) out.push_back({hole.x + hole.w, hole.y, right, hole.h});
}

}  // namespace

std::uint64_t HashOp(const DrawOp& op) {
    std::uint64_t h = MixHash(op.serial, static_cast<std::uint64_t>(op.exact));
    for (const int v : {op.source.x, op.source.y, op.source.w, op.source.h, op.clip.x, op.clip.y,
                        op.clip.w, op.clip.h}) {
        h = MixHash(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    }
    for (const float v : {op.target.x, op.target.y, op.target.w, op.target.h, op.rotation}) {
        h = MixFloat(h, v);
    }
    h = MixHash(h, (std::uint64_t{op.mod.r} << 24) | (std::uint64_t{op.mod.g} << 16) |
                       (std::uint64_t{op.mod.b} << 8) | op.mod.a);
    return MixHash(h, static_cast<std::uint64_t>(op.blend));
}

// One op drawn inside `clip` (which lies inside the op's own clip).
void FrameComposer::Copy(SDL_Renderer* renderer, const DrawOp& op, const SDL_Rect& clip,
                         SDL_BlendMode blend) {
    if (CopyDirect(renderer, op, clip, blend)) return;
    sdlPending_ = true;
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetTextureColorMod(op.texture, op.mod.r, op.mod.g, op.mod.b);
    SDL_SetTextureAlphaMod(op.texture, op.mod.a);
    SDL_SetTextureBlendMode(op.texture, blend);
    const SDL_Rect* source = op.source.w > 0 ? &op.source : nullptr;
    if (op.exact) {
        const SDL_Rect target{static_cast<int>(op.target.x), static_cast<int>(op.target.y),
                              static_cast<int>(op.target.w), static_cast<int>(op.target.h)};
        SDL_RenderCopy(renderer, op.texture, source, &target);
    } else if (op.rotation == 0.0f) {
        SDL_RenderCopyF(renderer, op.texture, source, &op.target);
    } else {
        SDL_RenderCopyExF(renderer, op.texture, source, &op.target, op.rotation, nullptr,
                          SDL_FLIP_NONE);
    }
}

bool FrameComposer::CopyDirect(SDL_Renderer* renderer, const DrawOp& op, const SDL_Rect& clip,
                               SDL_BlendMode blend) {
    if (direct_ == nullptr || !op.exact ||
        (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE)) {
        return false;
    }
    const TexturePixels pixels(op.texture);
    if (!pixels.Ok()) return false;
    const SDL_Rect source =
        op.source.w > 0 ? op.source : SDL_Rect{0, 0, pixels.Width(), pixels.Height()};
    const SDL_Rect target{static_cast<int>(op.target.x), static_cast<int>(op.target.y),
                          static_cast<int>(op.target.w), static_cast<int>(op.target.h)};
    if (source.w != target.w || source.h != target.h || source.x < 0 || source.y < 0 ||
        source.x + source.w > pixels.Width() || source.y + source.h > pixels.Height()) {
        return false;
    }
    const SDL_Rect part =
        Intersection(Intersection(target, clip), SDL_Rect{0, 0, direct_->w, direct_->h});
    if (Empty(part)) return true;
    if (sdlPending_) {
        // What SDL was asked to draw lies beneath: it must be in the pixels first.
        SDL_RenderFlush(renderer);
        sdlPending_ = false;
    }
    const int pitch = direct_->pitch / 4;
    std::uint32_t* to = static_cast<std::uint32_t*>(direct_->pixels) +
                        static_cast<std::ptrdiff_t>(part.y) * pitch + part.x;
    const std::uint32_t* from =
        pixels.Pixels() +
        static_cast<std::ptrdiff_t>(source.y + part.y - target.y) * pixels.Pitch() +
        (source.x + part.x - target.x);
    if (blend == SDL_BLENDMODE_NONE) {
        CopyPixels(to, pitch, from, pixels.Pitch(), part.w, part.h, op.mod);
    } else {
        BlendPixels(to, pitch, from, pixels.Pitch(), part.w, part.h, op.mod);
    }
    return true;
}

void FrameComposer::Clear(SDL_Renderer* renderer, const SDL_Rect& area) {
    if (direct_ != nullptr) {
        const SDL_Rect part = Intersection(area, SDL_Rect{0, 0, direct_->w, direct_->h});
        if (Empty(part)) return;
        if (sdlPending_) {
            SDL_RenderFlush(renderer);
            sdlPending_ = false;
        }
        const int pitch = direct_->pitch / 4;
        FillPixels(static_cast<std::uint32_t*>(direct_->pixels) +
                       static_cast<std::ptrdiff_t>(part.y) * pitch + part.x,
                   pitch, part.w, part.h, SDL_MapRGBA(direct_->format, 0, 0, 0, 255));
        return;
    }
    SDL_RenderSetClipRect(renderer, &area);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer, &area);
}

void FrameComposer::SetDirectTarget(SDL_Surface* target) {
    const bool usable = ownCopies_ && target != nullptr && target->pixels != nullptr &&
                        !SDL_MUSTLOCK(target) && target->format->BytesPerPixel == 4 &&
                        target->pitch % 4 == 0 &&
                        (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                         target->format->format == SDL_PIXELFORMAT_RGB888);
    direct_ = usable ? target : nullptr;
}

void FrameComposer::IndexLast() {
    // Open addressing, at most half full; each slot heads the chain of last frame's ops with
    // its hash, in drawing order.
    std::size_t size = 16;
    while (size < last_.size() * 2) size *= 2;
    slots_.assign(size, HashSlot{});
    chain_.resize(last_.size());
    const std::size_t mask = size - 1;
    for (std::size_t i = last_.size(); i-- > 0;) {
        const std::uint64_t hash = last_[i].hash;
        std::size_t at = static_cast<std::size_t>(hash) & mask;
        while (slots_[at].first != kNone && slots_[at].hash != hash) at = (at + 1) & mask;
        HashSlot& slot = slots_[at];
        slot.hash = hash;
        chain_[i] = slot.first;
        slot.first = i;
    }
    indexed_ = true;
}

std::size_t FrameComposer::FindInLast(const DrawOp& op, std::size_t after) {
    if (!indexed_) IndexLast();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>(op.hash) & mask;
    while (slots_[at].first != kNone && slots_[at].hash != op.hash) at = (at + 1) & mask;
    HashSlot& slot = slots_[at];
    // Ops before `after` can no longer match, and `after` only grows: the chain's head moves
    // past them for good.
    while (slot.first != kNone && slot.first < after) slot.first = chain_[slot.first];
    for (std::size_t i = slot.first; i != kNone; i = chain_[i]) {
        if (SameOp(last_[i], op)) return i;
    }
    return kNone;
}

void FrameComposer::FindDamage(const std::vector<DrawOp>& ops) {
    // An op is unchanged when the same op was drawn last frame, matched in the same order as
    // every other unchanged op: then every pixel outside the changed ops' boxes sees the same
    // copies in the same order as before. Each op takes the earliest old one it can.
    indexed_ = false;  // only made when an op is not last frame's next one
    matched_.assign(last_.size(), 0);
    std::size_t after = 0;  // old ops before this one can no longer match
    for (const DrawOp& op : ops) {
        std::size_t found = kNone;
        if (after < last_.size() && SameOp(last_[after], op)) {
            found = after;  // the usual case: the same op as last frame's next one
        } else {
            found = FindInLast(op, after);
        }
        if (found != kNone) {
            matched_[found] = 1;
            after = found + 1;
        } else if (!Empty(op.bounds)) {
            AddDamage(op.bounds);
        }
    }
    for (std::size_t i = 0; i < last_.size(); ++i) {
        if (!matched_[i] && !Empty(last_[i].bounds)) AddDamage(last_[i].bounds);
    }
}

void FrameComposer::AddDamage(SDL_Rect r) {
    // Overlapping rectangles become one; near neighbours join too when joining wastes little.
    // The list stays free of such pairs: a grown rectangle is checked against all again. When
    // it is full, a newcomer joins the rectangle it wastes least with.
    // Most changed ops lie inside a rectangle already there, often the last one grown (the
    // parts of one figure come one after another): that needs no joining at all.
    if (lastGrown_ < damage_.size() && Contains(damage_[lastGrown_], r)) return;
    for (std::size_t j = 0; j < damage_.size(); ++j) {
        if (Contains(damage_[j], r)) {
            lastGrown_ = j;
            return;
        }
    }
    for (;;) {
        std::size_t join = damage_.size();
        long long least = 0;
        for (std::size_t j = 0; j < damage_.size(); ++j) {
            const long long waste = Area(Union(r, damage_[j])) - Area(r) - Area(damage_[j]);
            if (Overlap(r, damage_[j]) || waste <= kJoinWaste) {
                join = j;
                break;
            }
            if (damage_.size() >= kMostRectangles && (join == damage_.size() || waste < least)) {
                join = j;
                least = waste;
            }
        }
        if (join == damage_.size()) break;
        r = Union(r, damage_[join]);
        damage_[join] = damage_.back();
        damage_.pop_back();
    }
    lastGrown_ = damage_.size();
    damage_.push_back(r);
}

const std::vector<SDL_Rect>& FrameComposer::Compose(SDL_Renderer* renderer,
                                                    std::vector<DrawOp>& ops, int widthPx,
                                                    int heightPx) {
    damage_.clear();
    const SDL_Rect screen{0, 0, widthPx, heightPx};
    if (!retained_ || !valid_ || widthPx != width_ || heightPx != height_) {
        damage_.push_back(screen);
    } else {
        FindDamage(ops);
        for (SDL_Rect& r : damage_) r = Intersection(r, screen);
        std::erase_if(damage_, Empty);
    }
    valid_ = true;
    width_ = widthPx;
    if (direct_ != nullptr && (direct_->w < widthPx || direct_->h < heightPx)) direct_ = nullptr;
    sdlPending_ = true;  // whatever was asked of SDL before this frame
    height_ = heightPx;

    // The ops' boxes (which lie inside their clips) side by side, as edges: each rectangle
    // looks at all of them.
    reach_.clear();
    if (!damage_.empty()) {
        reach_.reserve(ops.size());
        for (const DrawOp& op : ops) {
            reach_.push_back(
                {op.bounds.x, op.bounds.y, op.bounds.x + op.bounds.w, op.bounds.y + op.bounds.h});
        }
    }
    for (const SDL_Rect& area : damage_) {
        // What each op touches here; from the top down, an op whose part lies inside a later
        // op's opaque box cannot show (a card's interior, a part under an opaque silhouette).
        drawn_.clear();
        const int right = area.x + area.w, bottom = area.y + area.h;
        for (std::size_t i = 0; i < reach_.size(); ++i) {
            const Edges& e = reach_[i];
            if ((e.left < right) & (area.x < e.right) & (e.top < bottom) & (area.y < e.bottom)) {
                drawn_.push_back(i);
            }
        }
        covers_.clear();
        above_.assign(drawn_.size(), 0);
        bool whole = false;  // an opaque box covers the rectangle: nothing shows beneath it
        std::size_t first = 0;
        for (std::size_t k = hiding_ ? drawn_.size() : 0; k-- > 0;) {
            const DrawOp& op = ops[drawn_[k]];
            const SDL_Rect part = Intersection(op.bounds, area);
            above_[k] = covers_.size();
            bool hidden = false;
            for (const SDL_Rect& cover : covers_) hidden = hidden || Contains(cover, part);
            if (hidden) {
                drawn_[k] = kHidden;
                continue;
            }
            if (!Empty(op.solid) && covers_.size() < kMostCovers) {
                const SDL_Rect cover = Intersection(op.solid, area);
                if (SameRect(cover, area)) {
                    whole = true;
                    first = k;
                    break;
                }
                if (!Empty(cover)) covers_.push_back(cover);
            }
        }
        if (!whole) Clear(renderer, area);
        for (std::size_t k = first; k < drawn_.size(); ++k) {
            if (drawn_[k] == kHidden) continue;
            const DrawOp& op = ops[drawn_[k]];
            const SDL_Rect clip = Intersection(op.clip, area);
            if (!hiding_ || !op.exact || op.blend == SDL_BLENDMODE_NONE) {
                Copy(renderer, op, clip, op.blend);
                continue;
            }
            // A blended copy at its own size is drawn only where it can show, and plainly
            // where it is opaque: pieces of an exact copy meet without a seam.
            const SDL_Rect part = Intersection(op.bounds, clip);
            if (Empty(part)) continue;
            pieces_.clear();
            const SDL_Rect* over = nullptr;  // the later opaque box hiding most of it
            long long hidden = 0;
            for (std::size_t c = 0; c < above_[k]; ++c) {
                const long long a = Area(Intersection(covers_[c], part));
                if (a > hidden) {
                    hidden = a;
                    over = &covers_[c];
                }
            }
            if (over != nullptr && Area(part) >= kSplitArea && hidden * 4 >= Area(part)) {
                Subtract(part, Intersection(*over, part), pieces_);
            } else {
                pieces_.push_back(part);
            }
            for (std::size_t i = 0; i < pieces_.size(); ++i) {
                const SDL_Rect piece = pieces_[i];
                const SDL_Rect solid = Intersection(op.solid, piece);
                if (Area(solid) < kPlainArea) {
                    Copy(renderer, op, piece, op.blend);
                    continue;
                }
                Copy(renderer, op, solid, SDL_BLENDMODE_NONE);
                const std::size_t before = rims_.size();
                Subtract(piece, solid, rims_);
                for (std::size_t r = before; r < rims_.size(); ++r) {
                    Copy(renderer, op, rims_[r], op.blend);
                }
                rims_.resize(before);
            }
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    direct_ = nullptr;  // given again for each frame
    last_.swap(ops);
    ops.clear();
    return damage_;
}

}  // namespace ww::render
