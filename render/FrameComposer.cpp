#include "render/FrameComposer.h"

#include <algorithm>
#include <unordered_map>

#include "render/HashMix.h"

namespace ww::render {

namespace {

// More separate rectangles than this cost more in passes over the list than they save.
constexpr std::size_t kMostRectangles = 12;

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

void FrameComposer::FindDamage(const std::vector<DrawOp>& ops) {
    // An op is unchanged when the same op was drawn last frame, matched in the same order as
    // every other unchanged op: then every pixel outside the changed ops' boxes sees the same
    // copies in the same order as before.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> earlier;
    earlier.reserve(last_.size());
    for (std::size_t i = last_.size(); i-- > 0;) earlier[last_[i].hash].push_back(i);
    matched_.assign(last_.size(), 0);
    std::size_t after = 0;  // old ops before this one can no longer match
    bool any = false;
    for (const DrawOp& op : ops) {
        bool found = false;
        if (auto slot = earlier.find(op.hash); slot != earlier.end()) {
            std::vector<std::size_t>& indices = slot->second;  // ascending from the back
            while (!indices.empty() && indices.back() < after) indices.pop_back();
            for (std::size_t k = indices.size(); k-- > 0;) {
                const std::size_t i = indices[k];
                if (!SameOp(last_[i], op)) continue;
                matched_[i] = 1;
                after = i + 1;
                indices.erase(indices.begin() + static_cast<std::ptrdiff_t>(k));
                found = true;
                break;
            }
        }
        if (!found && !Empty(op.bounds)) {
            damage_.push_back(op.bounds);
            any = true;
        }
    }
    for (std::size_t i = 0; i < last_.size(); ++i) {
        if (!matched_[i] && !Empty(last_[i].bounds)) {
            damage_.push_back(last_[i].bounds);
            any = true;
        }
    }
    if (any) MergeDamage();
}

void FrameComposer::MergeDamage() {
    // Overlapping rectangles become one; too many become their bounding box.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < damage_.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < damage_.size(); ++j) {
                const SDL_Rect both = Union(damage_[i], damage_[j]);
                // Near neighbours join too when joining wastes little.
                if (Overlap(damage_[i], damage_[j]) ||
                    Area(both) <= Area(damage_[i]) + Area(damage_[j]) + 4096) {
                    damage_[i] = both;
                    damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (damage_.size() > kMostRectangles) {
        SDL_Rect all = damage_.front();
        for (const SDL_Rect& r : damage_) all = Union(all, r);
        damage_.assign(1, all);
    }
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
    height_ = heightPx;

    for (const SDL_Rect& area : damage_) {
        SDL_RenderSetClipRect(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, &area);
        for (const DrawOp& op : ops) {
            if (!Overlap(op.bounds, area)) continue;
            const SDL_Rect clip = Intersection(op.clip, area);
            if (Empty(clip)) continue;
            SDL_RenderSetClipRect(renderer, &clip);
            SDL_SetTextureColorMod(op.texture, op.mod.r, op.mod.g, op.mod.b);
            SDL_SetTextureAlphaMod(op.texture, op.mod.a);
            SDL_SetTextureBlendMode(op.texture, op.blend);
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
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    last_.swap(ops);
    ops.clear();
    return damage_;
}

}  // namespace ww::render
