#pragma once

// Textures made from sprites, kept while they are in use. Shapes are rasterised at the size they
// are drawn, rounded up to a size bucket so that a tweened scale does not rasterise every frame;
// emoji and PNG pictures keep their own bitmap and get an area-averaged smaller copy when they
// are drawn at well under half their size.

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>

#include "platform/Sprite.h"
#include "render/HashIndex.h"
#include "render/SdlHandles.h"

namespace ww::text {
class TextRenderer;
}

namespace ww::render {

class SpriteCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (or it failed, logged once)
        int width = 0;                   // in pixels
        int height = 0;
        bool opaque = false;  // every pixel fully opaque: drawn without blending when it can be
        std::uint64_t serial = 0;  // which picture this is; never reused within a run
        // A box of fully opaque pixels inside it (texture pixels; empty when none is worth
        // knowing): at its own size it hides whatever lies beneath that box.
        SDL_Rect solid{0, 0, 0, 0};
    };

    // The budget bounds the pixels kept; the entry count only bounds the bookkeeping.
    SpriteCache(SDL_Renderer* renderer, text::TextRenderer& text, std::size_t capacity = 8192,
                std::size_t byteBudget = std::size_t{16} << 20);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture to draw `sprite` at about widthPx x heightPx. `pixelsPerUnit` turns the corner
    // radius and stroke width of shapes (canvas units) into pixels.
    Texture Get(const Sprite& sprite, float widthPx, float heightPx, float pixelsPerUnit);

    // The picture at exactly widthPx x heightPx, to be copied without scaling. Shapes may be
    // turned by `rotationDegrees`: the texture is then the turned box (see RotatedSize).
    // Pictures are not turned (nothing is returned for a turn).
    Texture Exact(const Sprite& sprite, int widthPx, int heightPx, float pixelsPerUnit,
                  float rotationDegrees);

    // The picture's own size in pixels (images and emoji); 0 x 0 for shapes and failures.
    Texture Natural(const Sprite& sprite);

    // Starts a frame: what the frame uses is not evicted before the frame is drawn, even over
    // the budget. Pictures a screen left behind go, even under the budget (render/IdleEntries.h).
    void BeginFrame();

    static bool IsShape(Sprite::Kind kind);

    void Clear();
    // Drops what was made for one pixel size (shapes, resized pictures) and keeps the pictures'
    // own bitmaps, which a new window size uses again.
    void DropSized();
    std::size_t Count() const { return entries_.size(); }
    // Pixels kept beside the cache for the frame's drawing (the pop layers) count against the
    // same budget: what the cache keeps gives way to them.
    void Charge(std::size_t bytes);
    void Release(std::size_t bytes) { charged_ -= std::min(bytes, charged_); }
    // A serial for a picture made elsewhere, unique among the cache's own.
    std::uint64_t NewSerial() { return nextSerial_++; }
    std::size_t Bytes() const { return bytes_; }

    // The pixel size a side of `px` is drawn from: exact up to 32 px, then rounded up in steps of
    // 1/16 octave (at most 6% larger than asked).
    static int SizeBucket(float px);

  private:
    struct Key {
        // The numbers first: they tell most keys apart before the sprite's names are compared.
        int width = 0;  // 0 x 0: the picture's own bitmap
        int height = 0;
        int unitStep = 0;  // shapes: the bucketed pixels per unit
        int turn = 0;      // shapes: half degrees clockwise
        bool exact = false;
        Sprite sprite;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Entry {
        Key key;
        std::uint64_t hash = 0;
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::size_t bytes = 0;
        bool opaque = false;
        SDL_Rect solid{0, 0, 0, 0};
        std::uint64_t serial = 0;
        std::uint64_t frame = 0;   // the last frame that used it
        std::uint64_t placed = 0;  // the frame it last came to the front of the list
    };
    using List = std::list<Entry>;

    // A key to look for, without a copy of the sprite (made only when an entry is stored).
    struct Probe {
        int width = 0;
        int height = 0;
        int unitStep = 0;
        int turn = 0;
        bool exact = false;
        const Sprite* sprite = nullptr;
    };
    const Entry* Find(const Probe& probe, std::uint64_t hash);
    // Makes the texture from `surface` (not taken over); a null surface keeps the failure so
    // it is not tried again every frame.
    const Entry& Store(const Probe& probe, std::uint64_t hash, SDL_Surface* surface);
    static Texture Of(const Entry& entry) {
        return {entry.texture.get(), entry.width,  entry.height,
                entry.opaque,        entry.serial, entry.solid};
    }
    // The emoji or PNG bitmap in ARGB8888; `holder` owns it when it is not the text renderer's.
    SDL_Surface* LoadBitmap(const Sprite& sprite, SurfacePtr& holder);
    void Evict();
    // Takes one entry out of the list, the index and the byte count; returns the next.
    List::iterator Erase(List::iterator it);

    SDL_Renderer* renderer_;
    text::TextRenderer& text_;
    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t bytes_ = 0;
    std::size_t charged_ = 0;  // see Charge
    std::uint64_t frame_ = 1;
    // Far from the text blocks' serials, which count from 1: the draw list tells pictures apart
    // by serial alone.
    std::uint64_t nextSerial_ = std::uint64_t{1} << 62;
    // Newest first. A use only stamps the entry's frame; eviction, from the back, sends an entry
    // used since it was placed back to the front (nearly least recently used, without moving
    // entries on every lookup).
    List entries_;
    HashIndex<List::iterator> index_;
};

}  // namespace ww::render
