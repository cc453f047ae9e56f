#pragma once

// A popping widget (a button's pop) drawn as one picture. Its parts are drawn once, at rest and
// at their exact sizes, into one layer; each frame the layer is stretched to the pop's size in
// whole pixels and copied at that size. One exact copy, opaque where the widget is, replaces a
// scaled and blended copy of every part. Only the software renderer gains by it.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/Geometry.h"
#include "render/DrawOp.h"
#include "render/SdlHandles.h"

namespace ww::render {

class SpriteCache;

class PopLayers {
  public:
    // What to copy this frame: `source` of `texture` at its own size to `target`; `solid` is
    // its opaque box (texture pixels). A null texture: nothing to draw (the pop has shrunk it to
    // nothing).
    struct Drawn {
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0;
        SDL_Rect source{0, 0, 0, 0};  // of the texture, as large as the target
        SDL_Rect target{0, 0, 0, 0};
        SDL_Rect solid{0, 0, 0, 0};
    };

    // The layers' pixels count against `sprites`' byte budget, and take its serials.
    PopLayers(SDL_Renderer* renderer, SpriteCache& sprites);
    ~PopLayers();
    PopLayers(const PopLayers&) = delete;
    PopLayers& operator=(const PopLayers&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Whether ops drawn at rest can become a layer: exact copies, unturned and unclipped.
    static bool Fits(std::span<const DrawOp> ops);
    // The layer of `owner`, whose parts at rest are `rest` (see Fits), scaled by `scale` around
    // `pivotPx`. False when it cannot be made (drawn part by part instead).
    bool Draw(const void* owner, std::span<const DrawOp> rest, Vec2 pivotPx, float scale,
              Drawn& drawn);

    void BeginFrame() { ++frame_; }
    // Drops the layers this frame did not use: a pop that ended keeps nothing.
    void EndFrame();
    void Clear();
    std::size_t Count() const { return layers_.size(); }
    std::size_t Bytes() const { return bytes_; }

  private:
    // One part of a layer as it was drawn: the layer is made again when any part changes.
    struct Part {
        std::uint64_t serial = 0;
        SDL_Rect at{0, 0, 0, 0};  // relative to the layer's corner
        SDL_Rect source{0, 0, 0, 0};
        SDL_Color mod{255, 255, 255, 255};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool operator==(const Part& other) const;
    };
    struct Layer {
        std::vector<Part> parts;
        SDL_Rect box{0, 0, 0, 0};  // at rest, in pixels
        SurfacePtr rest;           // the parts drawn together, not premultiplied
        SDL_Rect restSolid{0, 0, 0, 0};
        TexturePtr step;    // the rest picture stretched to this frame's size, in its corner
        int roomWidth = 0;  // the step texture's size
        int roomHeight = 0;
        int stepWidth = 0;
        int stepHeight = 0;
        std::uint64_t serial = 0;
        SDL_Rect stepSolid{0, 0, 0, 0};
        std::uint64_t frame = 0;
    };

    bool MakeRest(Layer& layer, std::span<const DrawOp> rest);
    bool MakeStep(Layer& layer, int width, int height);
    void Charge(std::size_t bytes);
    void Release(std::size_t bytes);
    void Drop(Layer& layer);

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    std::unordered_map<const void*, Layer> layers_;
    std::vector<Part> parts_;  // this frame's parts, before they are compared
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    bool enabled_ = false;
};

}  // namespace ww::render
