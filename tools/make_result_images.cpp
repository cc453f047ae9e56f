// Draws the results screen's pictures with the game's own fonts and text layout:
//   images/result-title-L.png  the title "Correct answers" in interface language L (1 to 9)
//   images/result-count-N.png  the count of right answers N (0 to 8) out of 8
//   images/result-count-fa-N.png  the same in Persian digits, for the Persian interface
//   images/result-titles.tsv   the text each title picture holds, for the content check
//
//   make_result_images [ASSETS_DIR]
//
// A title whose text a font cannot draw stops the tool with the language and the character,
// so no picture ever carries a missing-glyph box.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/PngSurface.h"
#include "platform/Utf8.h"
#include "render/text/Fonts.h"
#include "render/text/SurfaceOps.h"
#include "render/text/TextRenderer.h"

namespace {

namespace fs = std::filesystem;
using ww::text::Language;
using ww::text::SurfacePtr;
using ww::text::TextRenderer;
using ww::text::TextStyle;

constexpr const char* kTitleKey = "Correct answers";
constexpr int kQuestions = 8;

// The game's palette (scene/Builder.h): coral titles, gold counts, ink outlines.
constexpr SDL_Color kCoralDark{0xE0, 0x64, 0x3F, 255};
constexpr SDL_Color kGold{0xFF, 0xC9, 0x3C, 255};
constexpr SDL_Color kInk{0x4A, 0x3B, 0x34, 255};
constexpr SDL_Color kInkSoft{0x8A, 0x76, 0x6B, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};

int Fail(const std::string& why) {
    std::fprintf(stderr, "make_result_images: %s\n", why.c_str());
    return 1;
}

// The title's text in languages 1 to 9: the key is the English text, the table has the rest.
bool ReadTitles(const fs::path& table, std::vector<std::string>& titles, std::string* error) {
    std::ifstream in(table);
    if (!in) {
        *error = "cannot read " + table.string();
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        if (fields.empty() || fields[0] != kTitleKey) continue;
        if (fields.size() != 9) {
            *error = table.string() + ": the row \"" + kTitleKey + "\" has " +
                     std::to_string(fields.size()) + " fields, not 9";
            return false;
        }
        titles = fields;
        return true;
    }
    *error = table.string() + " has no row \"" + kTitleKey + "\"";
    return false;
}

// Every character of the text must be in the font its run is drawn with.
bool CheckGlyphs(ww::text::Fonts& fonts, TextRenderer& renderer, const std::string& text,
                 const TextStyle& style, std::string* error) {
    const TextRenderer::Layout layout = renderer.LayOut(text, style);
    if (!layout.ok) {
        *error = renderer.LastError();
        return false;
    }
    for (const auto& line : layout.lines) {
        for (const auto& placed : line.runs) {
            TTF_Font* font = fonts.Get(placed.run.face, static_cast<int>(style.sizePx), style.bold);
            if (!font) {
                *error = fonts.LastError();
                return false;
            }
            for (const char32_t cp : ww::utf8::Decode(placed.run.utf8)) {
                if (ww::text::IsSpace(cp) || ww::text::ExtendsCluster(cp)) continue;
                if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
                    char code[16];
                    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
                    *error = "\"" + text + "\": the font has no " + code;
                    return false;
                }
            }
        }
    }
    return true;
}

// The text with a round outline: stamped in the outline colour around the centre, then drawn.
SurfacePtr Outlined(TextRenderer& renderer, const std::string& text, TextStyle style,
                    SDL_Color outline, int radius) {
    const SDL_Color fill = style.color;
    style.color = outline;
    SDL_Surface* back = renderer.Render(text, style);
    if (!back) return nullptr;
    SurfacePtr under(SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0));
    style.color = fill;
    SDL_Surface* front = renderer.Render(text, style);
    if (!front || !under) return nullptr;
    SurfacePtr out = ww::text::MakeTransparentSurface(front->w + 2 * radius, front->h + 2 * radius);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy > radius * radius) continue;
            ww::text::BlendOver(out.get(), under.get(), radius + dx, radius + dy);
        }
    }
    ww::text::BlendOver(out.get(), front, radius, radius);
    return out;
}

bool Save(SDL_Surface* surface, const fs::path& png, std::string* error) {
    return ww::render::SavePngSurface(surface, png, error);
}

// A picture of `width` x `height` with `art` centred in it.
SurfacePtr Centred(const SDL_Surface* art, int width, int height) {
    SurfacePtr canvas = ww::text::MakeTransparentSurface(width, height);
    ww::text::BlendOver(canvas.get(), art, (width - art->w) / 2, (height - art->h) / 2);
    return canvas;
}

bool DrawTitle(ww::text::Fonts& fonts, TextRenderer& renderer, const std::string& text,
               int language, const fs::path& png, std::string* error) {
    constexpr int kWidth = 760, kHeight = 150, kOutline = 7;
    TextStyle style;
    style.bold = true;
    style.color = kCoralDark;
    style.align = TextStyle::Align::Center;
    style.lang = static_cast<Language>(language);
    // The largest size at which the title fits on one line.
    for (style.sizePx = 96.0f; style.sizePx > 30.0f; style.sizePx -= 2.0f) {
        const auto size = renderer.Measure(text, style);
        if (size.lines == 1 && size.width + 2 * kOutline <= kWidth - 20 &&
            size.height + 2 * kOutline <= kHeight) {
            break;
        }
    }
    if (!CheckGlyphs(fonts, renderer, text, style, error)) return false;
    SurfacePtr art = Outlined(renderer, text, style, kWhite, kOutline);
    if (!art) {
        *error = renderer.LastError();
        return false;
    }
    SurfacePtr canvas = Centred(art.get(), kWidth, kHeight);
    return Save(canvas.get(), png, error);
}

// The row below the lowest drawn pixel of an ARGB8888 surface (0 when nothing is drawn).
int InkBottom(const SDL_Surface* surface) {
    for (int y = surface->h; y-- > 0;) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) > 96) return y + 1;
        }
    }
    return 0;
}

// A number in Latin or in Persian digits (U+06F0..U+06F9).
std::string Digits(int n, bool persian) {
    std::string text = std::to_string(n);
    if (!persian) return text;
    std::string out;
    for (const char c : text) {
        out += static_cast<char>(0xDB);
        out += static_cast<char>(0xB0 + (c - '0'));
    }
    return out;
}

bool DrawCount(TextRenderer& renderer, int count, bool persian, const fs::path& png,
               std::string* error) {
    constexpr int kWidth = 420, kHeight = 220;
    TextStyle big;
    big.sizePx = 170.0f;
    big.bold = true;
    big.color = kGold;
    big.lang = persian ? Language::Persian : Language::English;
    TextStyle small = big;
    small.sizePx = 84.0f;
    small.color = kInkSoft;
    SurfacePtr number = Outlined(renderer, Digits(count, persian), big, kInk, 8);
    // Appended rather than "/" + ...: GCC 12 at -O3 warns falsely on that form (-Wrestrict).
    std::string outOfText = "/";
    outOfText += Digits(kQuestions, persian);
    SurfacePtr outOf = Outlined(renderer, outOfText, small, kWhite, 6);
    if (!number || !outOf) {
        *error = renderer.LastError();
        return false;
    }
    // The two parts end on one line, where their ink ends (digits of either script): "5" then
    // "/8", centred together.
    const int outOfTop = InkBottom(number.get()) - InkBottom(outOf.get());
    const int top = std::min(0, outOfTop);
    const int width = number->w + outOf->w;
    const int height = std::max(number->h, outOfTop + outOf->h) - top;
    SurfacePtr art = ww::text::MakeTransparentSurface(width, height);
    ww::text::BlendOver(art.get(), number.get(), 0, -top);
    ww::text::BlendOver(art.get(), outOf.get(), number->w, outOfTop - top);
    SurfacePtr canvas = Centred(art.get(), kWidth, kHeight);
    return Save(canvas.get(), png, error);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path(WW_SOURCE_ASSETS);
    std::string error;
    std::vector<std::string> titles;
    if (!ReadTitles(assets / "translations.tsv", titles, &error)) return Fail(error);

    ww::text::Fonts fonts;
    if (!fonts.Check(&error)) return Fail(error);
    TextRenderer renderer(fonts);
    const fs::path images = assets / "images";
    fs::create_directories(images);

    std::ofstream manifest(images / "result-titles.tsv");
    manifest << "# The text of each result-title-L.png, written by tools/make-result-images.\n";
    for (int language = 1; language <= 9; ++language) {
        const std::string& text = titles[static_cast<size_t>(language - 1)];
        const fs::path png = images / ("result-title-" + std::to_string(language) + ".png");
        if (!DrawTitle(fonts, renderer, text, language, png, &error)) {
            return Fail("language " + std::to_string(language) + ": " + error);
        }
        manifest << language << '\t' << text << '\n';
    }
    for (const bool persian : {false, true}) {
        const std::string prefix = persian ? "result-count-fa-" : "result-count-";
        for (int count = 0; count <= kQuestions; ++count) {
            const fs::path png = images / (prefix + std::to_string(count) + ".png");
            if (!DrawCount(renderer, count, persian, png, &error)) return Fail(error);
        }
    }
    std::printf("drew 9 titles and %d counts in two sets of digits into %s\n", kQuestions + 1,
                images.string().c_str());
    return 0;
}
