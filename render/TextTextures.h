#pragma once

// Text blocks as textures, kept while they are in use, so a label that does not change costs
// one texture copy a frame. Lookups build no strings.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "render/HashIndex.h"
#include "render/SdlHandles.h"
#include "render/text/TextRenderer.h"

namespace ww::render {

class TextTextures {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (or it failed, logged once)
        int width = 0;                   // in pixels
        int height = 0;
        bool rtl = false;          // the first paragraph runs right to left
        std::uint64_t serial = 0;  // which block this is; never reused within a run
    };

    // The budget bounds the pixels kept; the entry count only bounds the bookkeeping.
    TextTextures(SDL_Renderer* renderer, text::TextRenderer& text, std::size_t capacity = 4096,
                 std::size_t byteBudget = std::size_t{8} << 20);
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The block of `utf8` in `style`; the wrap width counts in whole pixels.
    Texture Get(std::string_view utf8, const text::TextStyle& style);

    void Clear();
    std::size_t Count() const { return entries_.size(); }
    text::TextRenderer& Renderer() { return text_; }
    std::size_t Bytes() const { return bytes_; }
    // Starts a frame: what the frame uses is not evicted before the frame is drawn. Texts a
    // screen left behind go, even under the budget (render/IdleEntries.h).
    void BeginFrame();

  private:
    struct Entry {
        std::string text;
        text::TextStyle style;
        std::uint64_t hash = 0;
        TexturePtr texture;
        Texture drawn;
        std::size_t bytes = 0;
        std::uint64_t frame = 0;
    };
    using List = std::list<Entry>;
    // Takes one entry out of the list, the index and the byte count; returns the next.
    List::iterator Erase(List::iterator it);

    SDL_Renderer* renderer_;
    text::TextRenderer& text_;
    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    std::uint64_t nextSerial_ = 1;
    List entries_;  // most recently used first
    HashIndex<List::iterator> index_;
};

}  // namespace ww::render
