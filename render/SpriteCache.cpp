/*
 * Keeps sprite textures in a list, with a hash index of iterators into it, keyed by the sprite and
 * the size, scale step and turn it was drawn at. Natural, Exact and Get look up with Find and, on
 * a miss, load or draw a surface that Store uploads before Evict trims the list. A picture or
 * shape that fails is stored too, without a texture, so it is not tried again on each lookup.
 * BeginFrame has to advance the frame counter once a frame, because Evict spares whatever carries
 * the current number.
 */
#include "render/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/ImageHeader.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "render/HashMix.h"
#include "render/IdleEntries.h"
#include "render/OpaqueBox.h"
#include "render/PngSurface.h"
#include "render/ReadableTextures.h"
#include "render/Shapes.h"
#include "render/text/TextRenderer.h"

namespace ww::render {

namespace {

// RasterizeShape refuses larger sides; so do we, before asking.
constexpr int kMaxSidePx = 16384;
constexpr int kExactFromPx = 256;
// One step is a factor of 2^(1/32), about 2.2 percent.
constexpr int kUnitStepsPerOctave = 32;
// Linear filtering keeps a bitmap clean down to half its size; below that it shimmers.
constexpr float kSmallestDirectScale = 0.5f;

// The hash only picks a slot; Find still compares the whole sprite, so equal hashes never yield
// the wrong picture. The icon counts by its address, not its content.
std::uint64_t HashSprite(const Sprite& s) {
    std::uint64_t h = static_cast<std::uint64_t>(s.kind);
    h = MixHash(h, std::hash<std::string_view>{}(s.source));
    h = MixHash(h, std::hash<std::string_view>{}(s.name));
    h = MixColor(h, s.fill);
    h = MixColor(h, s.fillBottom);
    h = MixColor(h, s.stroke);
    h = MixFloat(h, s.strokeWidth);
    h = MixFloat(h, s.cornerRadius);
    h = MixHash(h, std::hash<const void*>{}(s.icon.get()));
    h = MixHash(h, s.mirrored ? 1 : 0);
    return MixHash(h, static_cast<std::uint64_t>(s.points));
}

// Must be given the same values as the Probe it goes with. The defaults are what Natural and Get
// look up with: unturned and not exact.
std::uint64_t HashKey(std::uint64_t spriteHash, int width, int height, int unitStep, int turn = 0,
                      bool exact = false) {
    std::uint64_t h = MixHash(spriteHash, static_cast<std::uint64_t>(width));
    h = MixHash(h, static_cast<std::uint64_t>(height));
    h = MixHash(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(turn)));
    h = MixHash(h, exact ? 1 : 0);
    return MixHash(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(unitStep)));
}

// Rounds the scale to a step so that nearly equal scales share an entry: 1.5 gives log2 0.585 * 32
// = 18.7, step 19. Scales below 1 give negative steps; unusable ones count as 1, step 0.
int UnitStep(float pixelsPerUnit) {
    const float ppu = pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 1.0f;
    return static_cast<int>(std::lround(std::log2(ppu) * float{kUnitStepsPerOctave}));
}

// Shapes are drawn at this rounded scale, not the caller's, so an entry suits every scale that
// shares its step; step 19 draws at about 1.509.
float UnitOfStep(int unitStep) {
    return std::exp2(static_cast<float>(unitStep) / float{kUnitStepsPerOctave});
}

std::string SpriteLabel(const Sprite& sprite) {
    return sprite.name.empty() ? sprite.source : sprite.name;
}

}  // namespace

// Has to agree with the kinds RasterizeTurnedShape draws: one missing here would be treated as a
// bitmap, and Natural returns nothing for it.
bool SpriteCache::IsShape(Sprite::Kind kind) {
    return kind == Sprite::Kind::RoundBox || kind == Sprite::Kind::Circle ||
           kind == Sprite::Kind::Ring || kind == Sprite::Kind::Star || kind == Sprite::Kind::Icon;
}

// The textures belong to `renderer`, so the cache must be cleared or destroyed before it. Capacity
// is at least 1 because the newest entry is always kept.
SpriteCache::SpriteCache(SDL_Renderer* renderer, text::TextRenderer& text, std::size_t capacity,
                         std::size_t byteBudget)
    : renderer_(renderer),
      text_(text),
      capacity_(std::max<std::size_t>(capacity, 1)),
      byteBudget_(byteBudget) {}

int SpriteCache::SizeBucket(float px) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(px > 0.0f)) return 0;
    const int n = static_cast<int>(std::ceil(std::min(px, float{kMaxSidePx})));
    // Small and large sizes are exact. Large sprites (backgrounds, panels) do not animate in
    // size, and a copy at their own size is much cheaper than a scaled one.
    if (n <= 32 || n >= kExactFromPx) return n;
    int octave = 0;
    for (int v = n; v > 1; v >>= 1) ++octave;  // floor(log2(n))
    // Sixteen steps an octave, rounded up so that a copy is never smaller than asked. For 101,
    // octave 6 gives a step of 4 and the size 104; for 201 the step is 8 and the size 208.
    const int step = 1 << (octave - 4);
    return std::min(kMaxSidePx, (n + step - 1) / step * step);
}

// Natural entries have 0 x 0 in their key and stay; the copies made for a particular size go.
void SpriteCache::DropSized() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->key.width == 0 && it->key.height == 0) {
            ++it;
            continue;
        }
        it = Erase(it);
    }
}

SpriteCache::List::iterator SpriteCache::Erase(List::iterator it) {
    // After a collision the slot may already point to a newer entry with the same hash. It is
    // removed only if it still points to this one, or the newer entry could no longer be found.
    if (List::iterator* slot = index_.Find(it->hash); slot != nullptr && *slot == it) {
        index_.Erase(it->hash);
    }
    bytes_ -= it->bytes;
    return entries_.erase(it);
}

// The entries own their textures, so any obtained earlier are destroyed here and must be asked for
// again.
void SpriteCache::Clear() {
    index_.Clear();
    entries_.clear();
    bytes_ = 0;
}

const SpriteCache::Entry* SpriteCache::Find(const Probe& probe, std::uint64_t hash) {
    List::iterator* found = index_.Find(hash);
    if (found == nullptr) return nullptr;
    Entry& entry = **found;
    const Key& key = entry.key;
    if (key.width != probe.width || key.height != probe.height || key.unitStep != probe.unitStep ||
        key.turn != probe.turn || key.exact != probe.exact || !(key.sprite == *probe.sprite)) {
        return nullptr;  // a hash collision: the newcomer takes the slot when it is stored
    }
    // A hit only stamps the frame and leaves the list order alone; Evict later reads the stamp and
    // moves the entry forward.
    entry.frame = frame_;
    return &entry;
}

// Copies the probe's sprite into the key, so the entry does not depend on the caller's sprite. The
// surface is only read and remains the caller's to release. A null surface makes an entry of zero
// bytes.
const SpriteCache::Entry& SpriteCache::Store(const Probe& probe, std::uint64_t hash,
                                             SDL_Surface* surface) {
    Key key{probe.width, probe.height, probe.unitStep, probe.turn, probe.exact, *probe.sprite};
    Entry entry;
    entry.hash = hash;
    entry.serial = nextSerial_++;
    entry.frame = frame_;
    entry.placed = frame_;
    if (surface != nullptr) {
        entry.texture.reset(MakeTexture(renderer_, surface));
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
            entry.width = surface->w;
            entry.height = surface->h;
            // Only copies at the texture's own size hide what lies beneath a part of it; a
            // stretched one needs only to know whether it is opaque throughout.
            const bool ownSize = key.exact || (key.width == 0 && key.height == 0);
            entry.solid = OpaqueBox(*surface, ownSize);
            entry.opaque = entry.solid.w == surface->w && entry.solid.h == surface->h;
            // Four bytes a pixel: 512 x 512 counts as 1 MiB.
            entry.bytes = static_cast<std::size_t>(surface->w) * surface->h * 4;
        } else {
            log::Once("cannot make a texture for the sprite " + SpriteLabel(key.sprite) + ": " +
                      SDL_GetError());
        }
    }
    // Moved only now, since the size test and the message above still read the key.
    entry.key = std::move(key);
    bytes_ += entry.bytes;
    entries_.push_front(std::move(entry));
    // Indexed before Evict runs, and the iterator kept because the entry may not stay in front. It
    // cannot be evicted, as it carries the current frame.
    const List::iterator stored = entries_.begin();
    index_.Set(hash, stored);
    Evict();  // which may bring others to the front
    return *stored;
}

// Counts memory held elsewhere against the same budget: with a budget of 64 MiB and 50 in entries,
// charging 20 makes Evict free at least 6 if it can.
void SpriteCache::Charge(std::size_t bytes) {
    charged_ += bytes;
    Evict();
}

// Works from the tail and gives entries used since they were last placed another round. A single
// entry stays even when it alone exceeds the budget, and the budget may be overrun while
// everything left is in use this frame.
void SpriteCache::Evict() {
    std::size_t looked = 0;
    while (entries_.size() > 1 &&
           (entries_.size() > capacity_ || bytes_ + charged_ > byteBudget_)) {
        // Once round the whole list, every entry left is in use this frame.
        if (looked++ >= entries_.size()) break;
        const auto last = std::prev(entries_.end());
        // Stored in frame 5 and found in frame 8, an entry met in frame 10 moves to the front with
        // placed = 10. Met again in frame 12 without further use, it goes, since 8 > 10 fails.
        if (last->frame == frame_ || last->frame > last->placed) {
            last->placed = frame_;
            // splice relinks the node without moving it, so the iterators in index_ stay valid.
            entries_.splice(entries_.begin(), entries_, last);
            continue;
        }
        Erase(last);
    }
}

// Once the counter moves on, textures from the previous frame may be evicted, so they must be
// looked up again. Idle entries leave through Erase, which keeps the index and byte count in step.
void SpriteCache::BeginFrame() {
    ++frame_;
    DropIdleEntries(entries_, frame_, bytes_, [this](List::iterator it) { return Erase(it); });
}

// Returns a pointer the caller must not free. A picture lives in `holder`, which has to outlast
// its use; for an emoji `holder` stays empty. On failure it logs why and returns null.
SDL_Surface* SpriteCache::LoadBitmap(const Sprite& sprite, SurfacePtr& holder) {
    if (sprite.kind == Sprite::Kind::Emoji) {
        SDL_Surface* emoji = text_.RenderEmoji(sprite.source);
        if (emoji == nullptr) {
            log::Once("cannot draw the emoji " + sprite.source + ": " + text_.LastError());
        }
        return emoji;
    }
    // The header says how large the picture is before anything is decoded.
    std::string why;
    const auto bytes = storage::ReadFile(sprite.source, image::kMaxFileBytes, &why);
    if (!bytes) {
        log::Once("cannot load the picture " + sprite.source + ": " +
                  (why.empty() ? std::string("no such file") : why));
        return nullptr;
    }
    const auto size = image::PngSize(*bytes);
    if (!size) {
        log::Once("cannot load the picture " + sprite.source + ": not a PNG file");
        return nullptr;
    }
    // Refused from the header alone, so a small file that declares huge dimensions never gets its
    // pixels allocated.
    if (const std::string refusal = image::RefusalOfSize(*size); !refusal.empty()) {
        log::Once("the picture " + sprite.source + " is not loaded: it " + refusal);
        return nullptr;
    }
    SurfacePtr loaded = DecodePngSurface(*bytes, &why);
    if (!loaded) {
        log::Once("cannot load the picture " + sprite.source + ": " + why);
        return nullptr;
    }
    SurfacePtr converted;
    if (text::AsArgb8888(loaded.get(), converted) == nullptr) {
        log::Once("cannot read the picture " + sprite.source + ": " + SDL_GetError());
        return nullptr;
    }
    // `converted` is empty when the decoded surface already has the right format, and then that
    // one is handed over.
    holder = converted ? std::move(converted) : std::move(loaded);
    return holder.get();
}

SpriteCache::Texture SpriteCache::Natural(const Sprite& sprite) {
    if (sprite.kind != Sprite::Kind::Emoji && sprite.kind != Sprite::Kind::Image) return {};
    // Size 0 x 0 marks the natural size. It cannot clash with a sized copy, as Exact and Get
    // refuse empty sizes.
    const Probe key{0, 0, 0, 0, false, &sprite};
    const std::uint64_t hash = HashKey(HashSprite(sprite), 0, 0, 0);
    const Entry* entry = Find(key, hash);
    if (entry == nullptr) {
        SurfacePtr holder;
        SDL_Surface* bitmap = LoadBitmap(sprite, holder);
        entry = &Store(key, hash, bitmap);
    }
    return Of(*entry);
}

SpriteCache::Texture SpriteCache::Exact(const Sprite& sprite, int widthPx, int heightPx,
                                        float pixelsPerUnit, float rotationDegrees) {
    if (widthPx <= 0 || heightPx <= 0 || widthPx > kMaxSidePx || heightPx > kMaxSidePx) return {};
    const bool shape = IsShape(sprite.kind);
    // Counted in half degrees: 30.3 becomes 61 and is drawn at 30.5. fmod keeps the sign, so -90
    // and 270 are separate entries.
    const int turn = static_cast<int>(std::lround(std::fmod(rotationDegrees, 360.0f) * 2.0f));
    if (!shape && turn != 0) return {};
    const int unitStep = shape ? UnitStep(pixelsPerUnit) : 0;
    const Probe key{widthPx, heightPx, unitStep, turn, true, &sprite};
    const std::uint64_t hash = HashKey(HashSprite(sprite), widthPx, heightPx, unitStep, turn, true);
    if (const Entry* entry = Find(key, hash)) return Of(*entry);

    if (shape) {
        SurfacePtr surface(RasterizeTurnedShape(sprite, widthPx, heightPx, UnitOfStep(unitStep),
                                                static_cast<float>(turn) / 2.0f));
        if (!surface) {
            log::Once("cannot draw the shape " + SpriteLabel(sprite) + " at " +
                      std::to_string(widthPx) + " x " + std::to_string(heightPx) + " px");
        }
        return Of(Store(key, hash, surface.get()));
    }
    const Texture natural = Natural(sprite);
    if (natural.texture == nullptr) return natural;
    if (natural.width == widthPx && natural.height == heightPx) return natural;
    SurfacePtr holder;
    // Only textures are cached, so the bitmap is loaded again to be resized; storing the result
    // keeps this to once per size while the entry lasts.
    SDL_Surface* bitmap = LoadBitmap(sprite, holder);
    if (bitmap == nullptr) return {};
    SurfacePtr resized;
    // Below half size on either side the pixels are averaged, otherwise stretched linearly: a
    // picture 400 wide is averaged at 150 and stretched at 250.
    if (widthPx < natural.width * kSmallestDirectScale ||
        heightPx < natural.height * kSmallestDirectScale) {
        resized = text::ScaleArea(bitmap, widthPx, heightPx);
    } else {
        resized = text::MakeTransparentSurface(widthPx, heightPx);
        if (resized && SDL_SoftStretchLinear(bitmap, nullptr, resized.get(), nullptr) != 0) {
            resized.reset();
        }
    }
    if (!resized) return {};  // out of memory: the caller stretches the natural one
    return Of(Store(key, hash, resized.get()));
}

SpriteCache::Texture SpriteCache::Get(const Sprite& sprite, float widthPx, float heightPx,
                                      float pixelsPerUnit) {
    // Sizes are bucketed so that a sprite growing smoothly reuses textures: 90.5 is drawn 92 wide,
    // and the texture's size may therefore differ from the one asked for.
    const int width = SizeBucket(widthPx);
    const int height = SizeBucket(heightPx);
    if (width <= 0 || height <= 0) return {};

    if (IsShape(sprite.kind)) {
        const int unitStep = UnitStep(pixelsPerUnit);
        const Probe key{width, height, unitStep, 0, false, &sprite};
        const std::uint64_t hash = HashKey(HashSprite(sprite), width, height, unitStep);
        if (const Entry* entry = Find(key, hash)) return Of(*entry);
        SurfacePtr surface(RasterizeShape(sprite, width, height, UnitOfStep(unitStep)));
        if (!surface) {
            log::Once("cannot draw the shape " + SpriteLabel(sprite) + " at " +
                      std::to_string(width) + " x " + std::to_string(height) + " px");
        }
        return Of(Store(key, hash, surface.get()));
    }

    const Texture natural = Natural(sprite);
    if (natural.texture == nullptr) return natural;
    // Compares the size asked for, not the bucket, and both sides must pass: a 400 x 400 picture
    // at 300 x 150 gets a shrunken copy.
    if (widthPx >= natural.width * kSmallestDirectScale &&
        heightPx >= natural.height * kSmallestDirectScale) {
        return natural;
    }
    // A bitmap has no radius or stroke to scale, so its step is 0. The false for `exact` keeps
    // this copy apart from one made by Exact at the same size, whose opaque box Store works out
    // differently.
    const Probe key{width, height, 0, 0, false, &sprite};
    const std::uint64_t hash = HashKey(HashSprite(sprite), width, height, 0);
    if (const Entry* entry = Find(key, hash)) return Of(*entry);
    SurfacePtr holder;
    SDL_Surface* bitmap = LoadBitmap(sprite, holder);
    SurfacePtr smaller = bitmap ? text::ScaleArea(bitmap, width, height) : nullptr;
    if (!smaller) return natural;  // out of memory: the big one still draws
    return Of(Store(key, hash, smaller.get()));
}

}  // namespace ww::render
