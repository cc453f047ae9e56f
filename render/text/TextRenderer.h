#pragma once

// Whole blocks of text drawn into software surfaces: line breaks, wrapping, runs per script in
// bidi order, one baseline across fonts, and colour emoji from the emoji font.

#include <SDL.h>

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/text/Fonts.h"
#include "render/text/SurfaceOps.h"
#include "render/text/TextRuns.h"

namespace ww::text {

struct TextStyle {
    enum class Align { Left, Center, Right, Auto };  // Auto: right for RTL paragraphs

    float sizePx = 32.0f;
    SDL_Color color{255, 255, 255, 255};
    bool bold = false;
    Align align = Align::Auto;
    float wrapWidthPx = 0.0f;   // 0 = no wrap
    float lineSpacing = 1.15f;  // baseline to baseline, in units of sizePx
    Language lang = Language::English;
};

struct TextBlockSize {
    int width = 0;  // the wrap width when wrapping (or the widest line if wider), else the
                    // widest line
    int height = 0;
    int lines = 0;
};

class TextRenderer {
  public:
    explicit TextRenderer(Fonts& fonts, std::size_t cacheCapacity = 256,
                          std::size_t byteBudget = std::size_t{4} << 20);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The text block as an ARGB8888 surface (straight alpha), owned by the cache: valid until
    // `cacheCapacity` other blocks have been drawn since its last use, or ClearCache().
    // Empty text gives a 1 px wide transparent line. nullptr when a font is missing; then
    // LastError() says which.
    SDL_Surface* Render(std::string_view utf8, const TextStyle& style);
    // The same block handed over and not kept (taken out of the cache if it was there), for a
    // caller that keeps its own copy of the pixels, such as a texture.
    SurfacePtr Take(std::string_view utf8, const TextStyle& style);

    // The size Render would give, without drawing.
    TextBlockSize Measure(std::string_view utf8, const TextStyle& style);

    // One emoji sequence (ZWJ sequences, skin tones, keycaps, flags, U+FE0F forms) at the
    // emoji font's 109 px size; the caller scales. Cached like Render.
    SDL_Surface* RenderEmoji(std::string_view emojiUtf8);

    const std::string& LastError() const { return lastError_; }
    std::size_t CachedCount() const { return entries_.size(); }
    std::size_t CachedBytes() const { return bytes_; }
    // Drops the text blocks (they are made for one pixel size) and keeps the emoji, which
    // are drawn at the emoji font's own size.
    void DropTextBlocks();
    bool IsCached(std::string_view utf8, const TextStyle& style) const;
    void ClearCache();

    // One run placed on a line, exposed for tests and tools.
    struct PlacedRun {
        TextRun run;
        int x = 0;  // from the line's left edge
        int width = 0;
        int ascent = 0;  // of the run's font: where its surface goes above the baseline
    };
    struct Line {
        std::vector<PlacedRun> runs;  // visual order, left to right
        int x = 0;                    // after alignment
        int width = 0;
        int ascent = 0;
        int descent = 0;
        int baseline = 0;  // from the block's top
        bool rtl = false;
    };
    struct Layout {
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
        bool ok = false;
        // A word wider than the wrap width was cut between two of its clusters.
        bool cutInsideWord = false;
    };
    // Text longer than a few thousand characters, or whose block would be larger than 16384 px
    // a side or 64 MB, is cut and ends in an ellipsis.
    Layout LayOut(std::string_view utf8, const TextStyle& style);

    // Where a face's plain letters stand on their line, in units of the size, upwards from the
    // baseline: the ink of a capital H, of the Devanagari headline and stem (क), of an alef, of
    // an ideograph or a Hangul syllable. Emoji have none (false).
    struct LetterBand {
        float top = 0.0f;
        float bottom = 0.0f;
    };
    bool LetterBandOf(Face face, bool bold, LetterBand* band);

  private:
    struct Entry {
        std::string key;
        SurfacePtr surface;
        std::size_t bytes = 0;
    };

    static std::string Bounded(std::string_view utf8);
    Layout LayOutAsIs(std::string_view utf8, const TextStyle& style);
    SurfacePtr DrawBlock(std::string_view utf8, const TextStyle& style);
    SDL_Surface* Lookup(const std::string& key);
    SDL_Surface* Store(std::string key, SurfacePtr surface);

    int PixelSize(const TextStyle& style) const;
    TTF_Font* FontFor(Face face, int px, bool bold);
    bool RunMetrics(const TextRun& run, int px, bool bold, int* width, int* ascent, int* descent);
    int RangeWidth(const AnalysedLine& line, std::size_t begin, std::size_t end, int px, bool bold);
    // `cutWord` becomes true when a word wider than the line had to be cut inside.
    std::vector<std::pair<std::size_t, std::size_t>> WrapParagraph(const AnalysedLine& line,
                                                                   float wrapWidth, int px,
                                                                   bool bold, bool* cutWord);
    SurfacePtr DrawRun(const TextRun& run, int px, const TextStyle& style);

    Fonts& fonts_;
    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::string lastError_;
    bool failed_ = false;
    // Measured once per face and weight; `measured` false until then.
    struct KnownBand {
        bool measured = false;
        bool found = false;
        LetterBand band;
    };
    KnownBand bands_[kFaceCount][2];
};

}  // namespace ww::text
