/*
 * Renders a text block once and hands back the same texture while its entry stays cached. Get
 * looks up a hash of text and style, confirms the match on the stored values, and on a miss
 * renders, uploads and stores a new entry. The list, the index and the byte count must change
 * together, which Erase and Clear take care of. BeginFrame belongs before a frame's Get calls,
 * because the frame stamp shields entries from eviction.
 */
#include "render/TextTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "render/HashMix.h"
#include "render/IdleEntries.h"
#include "render/ReadableTextures.h"
#include "render/text/TextRuns.h"

namespace ww::render {

namespace {

// Compares the same fields HashText mixes in, so a hash collision cannot hand out a block in
// another style. A field added to one belongs in the other.
bool SameStyle(const text::TextStyle& a, const text::TextStyle& b) {
    return a.sizePx == b.sizePx && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a && a.bold == b.bold &&
           a.align == b.align && a.wrapWidthPx == b.wrapWidthPx && a.lineSpacing == b.lineSpacing &&
           a.lang == b.lang;
}

std::uint64_t HashText(std::string_view utf8, const text::TextStyle& style) {
    std::uint64_t h = std::hash<std::string_view>{}(utf8);
    h = MixFloat(h, style.sizePx);
    h = MixHash(h, (std::uint64_t{style.color.r} << 24) | (std::uint64_t{style.color.g} << 16) |
                       (std::uint64_t{style.color.b} << 8) | style.color.a);
    h = MixHash(h, style.bold ? 1 : 0);
    h = MixHash(h, static_cast<std::uint64_t>(style.align));
    h = MixFloat(h, style.wrapWidthPx);
    h = MixFloat(h, style.lineSpacing);
    return MixHash(h, static_cast<std::uint64_t>(style.lang));
}

bool FirstParagraphIsRtl(std::string_view utf8, text::Language lang) {
    const std::string_view first = utf8.substr(0, utf8.find('\n'));
    return text::SplitRuns(first, lang).rtl;
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, text::TextRenderer& text, std::size_t capacity,
                           std::size_t byteBudget)
    : renderer_(renderer),
      text_(text),
      capacity_(std::max<std::size_t>(capacity, 1)),
      byteBudget_(byteBudget) {}

void TextTextures::BeginFrame() {
    ++frame_;
    DropIdleEntries(entries_, frame_, bytes_, [this](List::iterator it) { return Erase(it); });
}

TextTextures::List::iterator TextTextures::Erase(List::iterator it) {
    // After a collision the slot may point at a newer entry with the same hash, and that record
    // must survive this removal.
    if (List::iterator* slot = index_.Find(it->hash); slot != nullptr && *slot == it) {
        index_.Erase(it->hash);
    }
    bytes_ -= it->bytes;
    return entries_.erase(it);
}

void TextTextures::Clear() {
    index_.Clear();
    entries_.clear();
    bytes_ = 0;
}

TextTextures::Texture TextTextures::Get(std::string_view utf8, const text::TextStyle& asked) {
    text::TextStyle style = asked;
    // Rounded before hashing, so 199.6 and 200.2 share one block at 200; a negative width becomes
    // 0.
    style.wrapWidthPx = std::max(0.0f, std::round(style.wrapWidthPx));
    const std::uint64_t hash = HashText(utf8, style);
    if (List::iterator* found = index_.Find(hash); found != nullptr) {
        const Entry& entry = **found;
        if (entry.text == utf8 && SameStyle(entry.style, style)) {
            // Splicing relinks the node without invalidating iterators, so the one held by the
            // index stays good.
            entries_.splice(entries_.begin(), entries_, *found);
            entries_.front().frame = frame_;
            return entry.drawn;
        }
    }

    Entry entry;
    entry.text.assign(utf8);
    entry.style = style;
    entry.hash = hash;
    entry.frame = frame_;
    // The texture is the one copy of the pixels kept: the block is not left in the renderer's
    // cache as well.
    if (const SurfacePtr block = text_.Take(utf8, style)) {
        SDL_Surface* surface = block.get();
        entry.texture.reset(MakeTexture(renderer_, surface));
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
            entry.drawn = {entry.texture.get(), surface->w, surface->h,
                           FirstParagraphIsRtl(utf8, style.lang), nextSerial_++};
            // Four bytes a pixel: a 200 x 50 block counts as 40000.
            entry.bytes = static_cast<std::size_t>(surface->w) * surface->h * 4;
        } else {
            log::Once(std::string("cannot make a texture for a text: ") + SDL_GetError());
        }
    } else {
        log::Once("cannot draw the text \"" + entry.text + "\": " + text_.LastError());
    }
    // A failure is stored too, with a null texture and 0 bytes, so it is not rendered again while
    // its entry lasts.
    bytes_ += entry.bytes;
    entries_.push_front(std::move(entry));
    index_.Set(hash, entries_.begin());
    while (entries_.size() > 1 && (entries_.size() > capacity_ || bytes_ > byteBudget_)) {
        const auto last = std::prev(entries_.end());
        // The list runs from newest use to oldest, so everything ahead of this entry is in use
        // too; the budget may be exceeded until a later frame.
        if (last->frame == frame_) break;  // in use by the frame being made
        Erase(last);
    }
    return entries_.front().drawn;
}

}  // namespace ww::render
