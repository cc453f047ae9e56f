/*
 * Turns styled UTF-8 into ARGB surfaces and keeps finished ones in a cache ordered by last use. On
 * a miss Render goes through DrawBlock, which lays the text out, draws its runs and blends them
 * into one block; Measure stops after the layout. Font trouble travels through failed_ and
 * lastError_: LayOutAsIs and RenderEmoji clear the flag, FontFor sets it, and DrawBlock checks it
 * after each run it draws. entries_, index_ and bytes_ describe the same cache and must change
 * together.
 */
#include "render/text/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/Utf8.h"
#include "render/text/LineBreaks.h"

namespace ww::text {

namespace {

constexpr int kMaxPixelSize = 1024;
// A text surface is bounded like every other: at most 16384 px a side and 64 MB of pixels.
// Text past the bound is cut with an ellipsis; only a hostile content file gets near it.
constexpr int kMaxSurfaceSidePx = 16384;
constexpr long long kMaxSurfacePixels = 16LL << 20;
// No label of the game holds more than a few hundred characters: longer text is cut before it
// is laid out at all, so neither the layout nor the cache key grows with it.
constexpr std::size_t kMaxTextCodePoints = 4096;
// The longest emoji sequences (families, tagged flags) hold about a dozen code points.
constexpr std::size_t kMaxEmojiCodePoints = 32;

// `text` cut to at most `keep` code points at a cluster boundary, without the spaces before
// the cut.
std::u32string CutAt(std::u32string text, std::size_t keep) {
    if (text.size() <= keep) return text;
    // Stepping back to a boundary keeps a base letter and its marks together. The result can be
    // empty when no earlier boundary exists.
    std::size_t end = keep;
    while (end > 0 && !IsClusterBoundary(text, end)) --end;
    while (end > 0 && IsSpace(text[end - 1])) --end;
    text.resize(end);
    return text;
}

std::string WithEllipsis(const std::u32string& text) {
    return ww::utf8::Encode(text) + "\u2026";
}

// Both limits are inclusive: 16384 x 1024 is exactly the pixel limit and passes, 16384 x 1025 does
// not.
bool TooLarge(int width, int height) {
    return width > kMaxSurfaceSidePx || height > kMaxSurfaceSidePx ||
           static_cast<long long>(width) * height > kMaxSurfacePixels;
}

// Tabs become spaces; other control characters have no glyph and are dropped. Line and
// paragraph separators break lines like "\n".
std::vector<std::u32string> SplitParagraphs(std::string_view utf8) {
    // Starting with one paragraph gives empty text one empty line. "a\n" gives two paragraphs, and
    // "\r\n" breaks only once because "\r" is dropped as a control character.
    std::vector<std::u32string> paragraphs(1);
    for (const char32_t cp : ww::utf8::Decode(utf8)) {
        if (cp == U'\n' || cp == 0x2028 || cp == 0x2029) {
            paragraphs.emplace_back();
        } else if (cp == U'\t') {
            paragraphs.back().push_back(U' ');
        } else if (cp >= 0x20 && (cp < 0x7F || cp > 0x9F)) {
            paragraphs.back().push_back(cp);
        }
    }
    return paragraphs;
}

template <typename T>
void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// The fields are added one by one, since copying the whole struct could bring in padding bytes
// that differ between equal styles. They have fixed sizes and the text comes last, so two
// different inputs cannot run together into one key. The leading 'T' separates text blocks from
// the 'E' keys of RenderEmoji. A new style field that affects drawing must be added here, or
// Render returns a block drawn with another value.
std::string TextKey(std::string_view utf8, const TextStyle& style) {
    std::string key;
    key.reserve(utf8.size() + 32);
    key.push_back('T');
    AppendBytes(key, style.sizePx);
    AppendBytes(key, style.color);
    AppendBytes(key, style.bold);
    AppendBytes(key, style.align);
    AppendBytes(key, style.wrapWidthPx);
    AppendBytes(key, style.lineSpacing);
    AppendBytes(key, style.lang);
    key.append(utf8);
    return key;
}

// Spaces and zero-width marks take part in the layout but leave no pixels, so DrawBlock skips runs
// made only of them.
bool HasInk(const TextRun& run) {
    for (const char32_t cp : ww::utf8::Decode(run.utf8)) {
        if (!IsSpace(cp) && !(cp >= 0x200B && cp <= 0x200F) && cp != 0xFEFF) return true;
    }
    return false;
}

double EmojiScale(int px) {
    return static_cast<double>(px) / kEmojiStrikePx;
}

int Scaled(int value, double scale) {
    return static_cast<int>(std::lround(value * scale));
}

// Script and direction are settings that stay on the font object, so they must be set again before
// each run is measured or drawn; otherwise the run is shaped with those of the run before it.
void PrepareFont(TTF_Font* font, const TextRun& run) {
    TTF_SetFontScriptName(font, ScriptTag(run.script));
    TTF_SetFontDirection(font, run.rtl() ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

}  // namespace

TextRenderer::TextRenderer(Fonts& fonts, std::size_t cacheCapacity, std::size_t byteBudget)
    : fonts_(fonts), capacity_(std::max<std::size_t>(cacheCapacity, 1)), byteBudget_(byteBudget) {}

void TextRenderer::ClearCache() {
    index_.clear();
    entries_.clear();
    bytes_ = 0;
}

// Removes text blocks and keeps the emoji drawn by RenderEmoji. The index entry and byte count go
// first because both are read from the entry about to be erased.
void TextRenderer::DropTextBlocks() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->key.empty() || it->key[0] != 'T') {
            ++it;
            continue;
        }
        index_.erase(it->key);
        bytes_ -= it->bytes;
        it = entries_.erase(it);
    }
}

bool TextRenderer::IsCached(std::string_view utf8, const TextStyle& style) const {
    return index_.count(TextKey(utf8, style)) != 0;
}

SDL_Surface* TextRenderer::Lookup(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    // Splicing moves the node to the front without copying it, so the iterator held in the index
    // stays valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->surface.get();
}

// Takes ownership and returns a borrowed pointer, good only until the entry is evicted, taken or
// cleared; a later Store may do that. Callers look the key up first, because a second entry under
// the same key would take over the index slot of the first.
SDL_Surface* TextRenderer::Store(std::string key, SurfacePtr surface) {
    SDL_Surface* raw = surface.get();
    const std::size_t bytes =
        raw != nullptr ? static_cast<std::size_t>(raw->pitch) * static_cast<std::size_t>(raw->h)
                       : 0;
    entries_.push_front(Entry{std::move(key), std::move(surface), bytes});
    index_[entries_.front().key] = entries_.begin();
    bytes_ += bytes;
    // The newest stays whatever its size: the caller is about to use it.
    while (entries_.size() > 1 && (entries_.size() > capacity_ || bytes_ > byteBudget_)) {
        // The back holds the entry unused for longest. Its key and size are read before the pop
        // destroys them.
        index_.erase(entries_.back().key);
        bytes_ -= entries_.back().bytes;
        entries_.pop_back();
    }
    return raw;
}

int TextRenderer::PixelSize(const TextStyle& style) const {
    if (!(style.sizePx >= 1.0f)) return 1;  // also NaN
    // Infinity is capped here as well, so lround gets a value from 1 to 1024; 12.5 becomes 13.
    return static_cast<int>(std::lround(std::min(style.sizePx, float{kMaxPixelSize})));
}

TTF_Font* TextRenderer::FontFor(Face face, int px, bool bold) {
    TTF_Font* font = fonts_.Get(face, px, bold);
    // Only the first failure since the flag was cleared is recorded, so the message names the
    // original cause and not a later one.
    if (font == nullptr && !failed_) {
        failed_ = true;
        lastError_ = fonts_.LastError();
    }
    return font;
}

// Measures a run in pixels at size `px`. It returns false only when the font is missing; a run
// SDL_ttf cannot measure counts as zero wide but keeps the font's height.
bool TextRenderer::RunMetrics(const TextRun& run, int px, bool bold, int* width, int* ascent,
                              int* descent) {
    TTF_Font* font = FontFor(run.face, px, bold);
    if (font == nullptr) return false;
    PrepareFont(font, run);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, run.utf8.c_str(), &w, &h) != 0) w = 0;
    // Emoji are measured at their bitmap strike size and scaled down here by the same factor
    // DrawRun uses, so the space reserved matches the image. SDL_ttf reports descent as a negative
    // number, hence the sign change below.
    const double scale = run.face == Face::Emoji ? EmojiScale(px) : 1.0;
    *width = Scaled(w, scale);
    *ascent = Scaled(TTF_FontAscent(font), scale);
    *descent = Scaled(-TTF_FontDescent(font), scale);
    return true;
}

// Measures the range as it would be drawn, split into runs again, rather than adding up letters:
// shaping and kerning can make a line's width differ from the sum of its parts. A run without a
// font adds nothing, but FontFor has noted the failure.
int TextRenderer::RangeWidth(const AnalysedLine& line, std::size_t begin, std::size_t end, int px,
                             bool bold) {
    int total = 0;
    for (const TextRun& run : RunsInRange(line, begin, end)) {
        int width = 0, ascent = 0, descent = 0;
        if (RunMetrics(run, px, bold, &width, &ascent, &descent)) total += width;
    }
    return total;
}

// Greedy wrapping: words join the open line [lineStart, lineEnd) while it fits. Ranges are code
// point positions with the end excluded, and spaces at a break belong to neither line. With room
// for five letters and breaks at 3 and 6, "aa bb cc" gives (0, 5) and (6, 8). `cutWord` is only
// ever set to true, so one flag can serve all paragraphs.
std::vector<std::pair<std::size_t, std::size_t>> TextRenderer::WrapParagraph(
    const AnalysedLine& line, float wrapWidth, int px, bool bold, bool* cutWord) {
    const std::u32string& text = line.text;
    const std::size_t n = text.size();
    const std::vector<bool> breaks = FindBreakOpportunities(text, line.classes);
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < n; ++i) {
        if (breaks[i]) starts.push_back(i);
    }
    auto fits = [&](std::size_t begin, std::size_t end) {
        return static_cast<float>(RangeWidth(line, begin, end, px, bold)) <= wrapWidth;
    };

    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;
    bool hasContent = false;
    for (std::size_t s = 0; s < starts.size() && n > 0;) {
        const std::size_t a = starts[s];
        const std::size_t b = s + 1 < starts.size() ? starts[s + 1] : n;
        std::size_t e = b;
        while (e > a && IsSpace(text[e - 1])) --e;

        if (hasContent) {
            if (fits(lineStart, e)) {
                lineEnd = e;
                ++s;
            } else {
                // `s` is not advanced here, so the word that did not fit is tried again as the
                // first of the new line.
                lines.emplace_back(lineStart, lineEnd);
                lineStart = a;
                hasContent = false;
            }
            continue;
        }
        ++s;
        // lineStart does not move, so the width of these spaces still counts towards the first
        // word's line.
        if (e == a) continue;  // spaces leading the paragraph
        if (fits(lineStart, e)) {
            lineEnd = e;
            hasContent = true;
            continue;
        }
        // A word wider than the line on its own: cut it between clusters.
        std::size_t pieceStart = lineStart;
        // Takes the longest piece that fits, again and again. Ten letters with room for four give
        // (0, 4) and (4, 8), and the last two stay as the open line, which following words may
        // join.
        while (true) {
            std::size_t best = 0;
            std::size_t firstBoundary = 0;
            for (std::size_t j = pieceStart + 1; j <= e; ++j) {
                if (j < e && !IsClusterBoundary(text, j)) continue;
                if (firstBoundary == 0) firstBoundary = j;
                if (!fits(pieceStart, j)) break;
                best = j;
            }
            // Taking one cluster even though it is too wide moves pieceStart forward each time;
            // without it the loop would not end.
            if (best == 0) best = firstBoundary;  // one cluster wider than the line
            if (best >= e) {
                lineStart = pieceStart;
                lineEnd = e;
                hasContent = true;
                break;
            }
            lines.emplace_back(pieceStart, best);
            pieceStart = best;
            *cutWord = true;
        }
    }
    // A blank or empty paragraph still gives one empty range, so it keeps its line in the block.
    if (hasContent || lines.empty()) lines.emplace_back(lineStart, hasContent ? lineEnd : 0);
    return lines;
}

std::string TextRenderer::Bounded(std::string_view utf8) {
    // A code point takes at least one byte, so text this short in bytes needs no decoding to be
    // counted.
    if (utf8.size() <= kMaxTextCodePoints) return std::string(utf8);
    std::u32string text = ww::utf8::Decode(utf8);
    if (text.size() <= kMaxTextCodePoints) return std::string(utf8);
    return WithEllipsis(CutAt(std::move(text), kMaxTextCodePoints));
}

TextRenderer::Layout TextRenderer::LayOut(std::string_view utf8, const TextStyle& style) {
    const std::string bounded = Bounded(utf8);
    Layout layout = LayOutAsIs(bounded, style);
    // Too large a block keeps about the share of its text that fits, with an ellipsis.
    std::u32string text;
    // Each try drops at least one code point, and the count of tries is capped. `text` is kept
    // without the ellipsis, so ellipses do not pile up from one try to the next.
    for (int tries = 0; layout.ok && TooLarge(layout.width, layout.height) && tries < 16; ++tries) {
        if (tries == 0) text = ww::utf8::Decode(bounded);
        const double w = std::max(1, layout.width);
        const double h = std::max(1, layout.height);
        const double share = std::min({kMaxSurfaceSidePx / w, kMaxSurfaceSidePx / h,
                                       static_cast<double>(kMaxSurfacePixels) / (w * h)});
        const auto keep = static_cast<std::size_t>(static_cast<double>(text.size()) * share * 0.9);
        text = CutAt(std::move(text), std::min(keep, text.size() - 1));
        layout = LayOutAsIs(WithEllipsis(text), style);
    }
    return layout;
}

// Lays the text out without any size limit on the block; LayOut applies that. An early return
// means a font was missing and leaves the layout partial: `ok` is set only at the very end, so
// callers must test it first.
TextRenderer::Layout TextRenderer::LayOutAsIs(std::string_view utf8, const TextStyle& style) {
    Layout layout;
    failed_ = false;
    const int px = PixelSize(style);
    const bool bold = style.bold;
    const bool wrap = style.wrapWidthPx > 0.0f;
    const float wrapWidth = std::min(style.wrapWidthPx, float{kMaxSurfaceSidePx});

    auto faceHasGlyph = [&](Face face, char32_t cp) {
        // Asks fonts_ directly and not through FontFor: a face that is missing while coverage is
        // probed is no failure, as another face may supply the glyph.
        TTF_Font* font = fonts_.Get(face, face == Face::Emoji ? kEmojiStrikePx : px, bold);
        return font != nullptr && TTF_GlyphIsProvided32(font, cp) != 0;
    };

    for (const std::u32string& paragraph : SplitParagraphs(utf8)) {
        AnalysedLine analysed = AnalyseLine(paragraph, style.lang);
        ApplyFontCoverage(analysed, faceHasGlyph);
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        if (wrap) {
            ranges = WrapParagraph(analysed, wrapWidth, px, bold, &layout.cutInsideWord);
        } else {
            ranges.emplace_back(0, analysed.text.size());
        }
        for (const auto& [begin, end] : ranges) {
            Line line;
            line.rtl = analysed.rtl;
            for (TextRun& run : RunsInRange(analysed, begin, end)) {
                PlacedRun placed;
                int descent = 0;
                if (!RunMetrics(run, px, bold, &placed.width, &placed.ascent, &descent)) {
                    return layout;
                }
                // Runs are placed left to right in the order RunsInRange returns them, each
                // starting where the one before ended.
                placed.x = line.width;
                line.width += placed.width;
                line.ascent = std::max(line.ascent, placed.ascent);
                line.descent = std::max(line.descent, descent);
                placed.run = std::move(run);
                line.runs.push_back(std::move(placed));
            }
            // An empty line has no run to give it a height, so it borrows that of the Latin face.
            if (line.runs.empty()) {
                TTF_Font* font = FontFor(Face::Latin, px, bold);
                if (font == nullptr) return layout;
                line.ascent = TTF_FontAscent(font);
                line.descent = -TTF_FontDescent(font);
            }
            layout.lines.push_back(std::move(line));
        }
    }

    int widest = 0;
    for (const Line& line : layout.lines) widest = std::max(widest, line.width);
    // A wrapped block is as wide as its wrap width even when its lines are shorter, so alignment
    // works within the whole box. A single cluster wider than that still widens the block.
    layout.width = wrap ? std::max(static_cast<int>(std::ceil(wrapWidth)), widest) : widest;

    // Baselines keep a steady pitch; the block grows at the top or bottom only as far as the
    // tallest font of the first or last line needs.
    const float spacing = std::isfinite(style.lineSpacing) ? style.lineSpacing : 1.15f;
    const int pitch = std::max(1, static_cast<int>(std::lround(spacing * static_cast<float>(px))));
    int top = 0;
    int bottom = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        Line& line = layout.lines[i];
        // At 40 px and spacing 1.15 the pitch is 46. If the first line has ascent 30 and the
        // second 90, the baselines are 30 and 76 and `top` becomes -14.
        line.baseline = layout.lines.front().ascent + static_cast<int>(i) * pitch;
        top = std::min(top, line.baseline - line.ascent);
        bottom = std::max(bottom, line.baseline + line.descent);
    }
    for (Line& line : layout.lines) {
        // Moves everything down so the highest ascent starts at row 0; in that example the
        // baselines become 44 and 90.
        line.baseline -= top;
        TextStyle::Align align = style.align;
        if (align == TextStyle::Align::Auto) {
            align = line.rtl ? TextStyle::Align::Right : TextStyle::Align::Left;
        }
        // Never negative, because the block is at least as wide as its widest line.
        const int room = layout.width - line.width;
        line.x = align == TextStyle::Align::Right    ? room
                 : align == TextStyle::Align::Center ? room / 2
                                                     : 0;
    }
    layout.height = bottom - top;
    layout.ok = true;
    return layout;
}

// Gives the top and bottom of a typical letter above the baseline, as a share of the font size, so
// one measurement serves every size. A top of 72 at 100 px is stored as 0.72. On false, `band` is
// left untouched.
bool TextRenderer::LetterBandOf(Face face, bool bold, LetterBand* band) {
    const auto index = static_cast<std::size_t>(face);
    if (index >= static_cast<std::size_t>(kFaceCount)) return false;
    KnownBand& known = bands_[index][bold ? 1 : 0];
    if (!known.measured) {
        // Set before measuring, so a face without the font or letter is not tried again on each
        // call.
        known.measured = true;
        // One plain letter of the script each face is chosen for.
        char32_t letter = U'H';
        switch (face) {
            case Face::Latin:
                letter = U'H';
                break;
            case Face::Korean:
                letter = U'\uD55C';
                break;  // 한
            case Face::Japanese:
            case Face::TraditionalChinese:
                letter = U'\u65E5';
                break;  // 日
            case Face::Devanagari:
                letter = U'\u0915';
                break;  // क
            case Face::Arabic:
                letter = U'\u0627';
                break;  // ا
            case Face::Emoji:
                return false;
        }
        constexpr int kMeasurePx = 100;
        TTF_Font* font = fonts_.Get(face, kMeasurePx, bold);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (font != nullptr && TTF_GlyphIsProvided32(font, letter) != 0 &&
            TTF_GlyphMetrics32(font, letter, &minX, &maxX, &minY, &maxY, &advance) == 0 &&
            maxY > minY) {
            known.found = true;
            known.band = {static_cast<float>(maxY) / kMeasurePx,
                          static_cast<float>(minY) / kMeasurePx};
        }
    }
    if (known.found) *band = known.band;
    return known.found;
}

TextBlockSize TextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
    const Layout layout = LayOut(utf8, style);
    if (!layout.ok) return {};
    return {layout.width, layout.height, static_cast<int>(layout.lines.size())};
}

// Null has two meanings: with failed_ set the font is missing and the block is given up; otherwise
// this run has no image and DrawBlock goes on.
SurfacePtr TextRenderer::DrawRun(const TextRun& run, int px, const TextStyle& style) {
    const bool emoji = run.face == Face::Emoji;
    TTF_Font* font = FontFor(run.face, px, style.bold);
    if (font == nullptr) return nullptr;
    PrepareFont(font, run);
    // Emoji are drawn fully opaque, and the text's alpha is applied once, after scaling.
    const SDL_Color color = emoji ? SDL_Color{255, 255, 255, 255} : style.color;
    SurfacePtr drawn(TTF_RenderUTF8_Blended(font, run.utf8.c_str(), color));
    if (emoji) fonts_.DropGlyphs(Face::Emoji);  // the block that holds it is kept instead
    if (!drawn) return nullptr;
    SurfacePtr converted;
    SDL_Surface* argb = AsArgb8888(drawn.get(), converted);
    if (argb == nullptr) return nullptr;
    if (emoji) {
        const double scale = EmojiScale(px);
        SurfacePtr scaled = ScaleArea(argb, Scaled(argb->w, scale), Scaled(argb->h, scale));
        // Emoji keep their own colours but fade with the text.
        if (scaled && style.color.a < 255) MultiplyAlpha(scaled.get(), style.color.a);
        return scaled;
    }
    // An empty `converted` means `drawn` already had the right format and is the surface to hand
    // over.
    return converted ? std::move(converted) : std::move(drawn);
}

SDL_Surface* TextRenderer::Render(std::string_view utf8, const TextStyle& style) {
    // The key uses the bounded text, but DrawBlock gets the original: LayOut bounds it itself, and
    // a cut text with its ellipsis can hold 4097 code points and would be cut a second time.
    std::string key = TextKey(Bounded(utf8), style);
    if (SDL_Surface* cached = Lookup(key)) return cached;
    SurfacePtr block = DrawBlock(utf8, style);
    if (!block) return nullptr;
    return Store(std::move(key), std::move(block));
}

// Hands the block over to the caller instead of lending it. A cached block leaves the cache, so a
// later Render draws it anew; one drawn here is not stored.
SurfacePtr TextRenderer::Take(std::string_view utf8, const TextStyle& style) {
    const auto found = index_.find(TextKey(Bounded(utf8), style));
    if (found == index_.end()) return DrawBlock(utf8, style);
    // Copied out first, since erasing from the index invalidates `found`.
    const auto entry = found->second;
    index_.erase(found);
    SurfacePtr block = std::move(entry->surface);
    bytes_ -= entry->bytes;
    entries_.erase(entry);
    return block;
}

SurfacePtr TextRenderer::DrawBlock(std::string_view utf8, const TextStyle& style) {
    const Layout layout = LayOut(utf8, style);
    if (!layout.ok) return nullptr;
    SurfacePtr block = MakeTransparentSurface(layout.width, layout.height);
    if (!block) {
        lastError_ = std::string("no memory for a text surface: ") + SDL_GetError();
        return nullptr;
    }
    const int px = PixelSize(style);
    for (const Line& line : layout.lines) {
        for (const PlacedRun& placed : line.runs) {
            if (!HasInk(placed.run)) continue;
            SurfacePtr image = DrawRun(placed.run, px, style);
            if (failed_) return nullptr;
            if (!image) continue;  // nothing SDL_ttf could draw; the space stays empty
            // A run's image has its baseline `ascent` rows below its top, so this puts runs of
            // different fonts on one common baseline.
            BlendOver(block.get(), image.get(), line.x + placed.x, line.baseline - placed.ascent);
        }
    }
    return block;
}

// Draws one emoji sequence at the font's own strike size and leaves scaling to the caller. The
// surface belongs to the cache, as with Render, and null comes with no emoji drawn.
SDL_Surface* TextRenderer::RenderEmoji(std::string_view emojiUtf8) {
    // UTF-8 needs at most 4 bytes per code point, so more than 128 bytes cannot be within the
    // limit. Checking this first keeps long input out of the key and the decoder.
    if (emojiUtf8.size() > 4 * kMaxEmojiCodePoints) {
        lastError_ = "more than one emoji given";
        return nullptr;
    }
    std::string key = "E";
    key.append(emojiUtf8);
    if (SDL_Surface* cached = Lookup(key)) return cached;
    failed_ = false;
    const std::u32string codePoints = ww::utf8::Decode(emojiUtf8);
    if (codePoints.empty()) {
        lastError_ = "no emoji given";
        return nullptr;
    }
    if (codePoints.size() > kMaxEmojiCodePoints) {
        lastError_ = "more than one emoji given";
        return nullptr;
    }
    const std::string text = ww::utf8::Encode(codePoints);
    TTF_Font* font = FontFor(Face::Emoji, kEmojiStrikePx, false);
    if (font == nullptr) return nullptr;
    TextRun run;
    run.utf8 = text;
    run.script = Script::Emoji;
    run.face = Face::Emoji;
    PrepareFont(font, run);
    SurfacePtr drawn(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    fonts_.DropGlyphs(Face::Emoji);  // this cache keeps the emoji; SDL_ttf need not as well
    if (!drawn) {
        lastError_ = std::string("the emoji font cannot draw this: ") + TTF_GetError();
        return nullptr;
    }
    SurfacePtr converted;
    if (AsArgb8888(drawn.get(), converted) == nullptr) return nullptr;
    return Store(std::move(key), converted ? std::move(converted) : std::move(drawn));
}

}  // namespace ww::text
