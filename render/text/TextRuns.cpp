/*
 * Turns one line of Unicode text into stretches that can each be drawn with one font in one
 * direction. AnalyseLine fills parallel arrays with one entry per code point: class first, then
 * bidi level, then resolved script, then face, each step reading the ones before it.
 * ApplyFontCoverage may then change the faces in place, and RunsInRange cuts a range of the line
 * into runs and puts them in screen order. Coverage therefore has to be applied before cutting,
 * while one analysis can serve several cuts because RunsInRange leaves the line unchanged.
 * SplitRuns chains analysis and cutting without asking whether a font has the glyphs.
 */
#include "render/text/TextRuns.h"

#include <fribidi.h>

#include <algorithm>

#include "platform/Utf8.h"

namespace ww::text {

namespace {

constexpr char32_t kReplacement = ww::utf8::kReplacement;

bool InRange(char32_t cp, char32_t lo, char32_t hi) {
    return cp >= lo && cp <= hi;
}

// The range 0x2600 to 0x27BF takes in plain symbols and dingbats as well, so U+2713 (a check mark)
// starts out as emoji. It leaves that class when U+FE0E follows it, and leaves the emoji face when
// ApplyFontCoverage finds no glyph for it there.
bool IsEmojiBase(char32_t cp) {
    if (cp >= 0x1F000) {
        return cp == 0x1F004 || cp == 0x1F0CF || InRange(cp, 0x1F170, 0x1F251) ||
               InRange(cp, 0x1F300, 0x1F6FF) || InRange(cp, 0x1F7E0, 0x1F7FF) ||
               InRange(cp, 0x1F900, 0x1F9FF) || InRange(cp, 0x1FA70, 0x1FAFF);
    }
    return InRange(cp, 0x2600, 0x27BF) || cp == 0x231A || cp == 0x231B || cp == 0x2328 ||
           cp == 0x23CF || InRange(cp, 0x23E9, 0x23F3) || InRange(cp, 0x23F8, 0x23FA) ||
           InRange(cp, 0x2B05, 0x2B07) || cp == 0x2B1B || cp == 0x2B1C || cp == 0x2B50 ||
           cp == 0x2B55 || cp == 0x2934 || cp == 0x2935 || cp == 0x3030 || cp == 0x303D ||
           cp == 0x3297 || cp == 0x3299;
}

bool IsKeycapBase(char32_t cp) {
    return (cp >= U'0' && cp <= U'9') || cp == U'#' || cp == U'*';
}

// Symbols that become emoji when U+FE0F follows them (©, ™, arrows, ...).
bool TakesEmojiPresentation(char32_t cp, Script cls) {
    // Letters are left out on purpose: a stray U+FE0F after "A" must not send the letter to the
    // emoji font. Digits are Common and do pass.
    return cls == Script::Common || cls == Script::Emoji || cp == 0x00A9 || cp == 0x00AE ||
           InRange(cp, 0x2000, 0x2BFF);
}

// Controls, zero-width characters, bidi controls and separators. They need no glyph, so
// ApplyFontCoverage leaves them in their face, and at the end of a range RunsInRange treats them
// like spaces.
bool IsInvisible(char32_t cp) {
    return InRange(cp, 0x200B, 0x200F) || InRange(cp, 0x2028, 0x202E) ||
           InRange(cp, 0x2060, 0x206F) || cp == 0xFEFF || cp < 0x20 || InRange(cp, 0x7F, 0x9F);
}

Face FaceOf(Script script, Face hanFace) {
    switch (script) {
        case Script::Hangul:
            return Face::Korean;
        case Script::Kana:
            return Face::Japanese;
        case Script::Han:
            return hanFace;
        case Script::Devanagari:
            return Face::Devanagari;
        case Script::Arabic:
            return Face::Arabic;
        case Script::Emoji:
            return Face::Emoji;
        default:
            return Face::Latin;
    }
}

// Emoji sequences: keycaps ("1" FE0F 20E3), text symbols asking for emoji presentation
// (FE0F) and emoji pictographs asking for text presentation (FE0E).
void JoinEmojiSequences(const std::u32string_view text, std::vector<Script>& classes) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t next = i + 1 < n ? text[i + 1] : 0;
        const char32_t afterNext = i + 2 < n ? text[i + 2] : 0;
        if (IsKeycapBase(text[i]) && (next == 0x20E3 || (next == 0xFE0F && afterNext == 0x20E3))) {
            classes[i] = Script::Emoji;
        } else if (next == 0xFE0F && !IsSpace(text[i]) &&
                   TakesEmojiPresentation(text[i], classes[i])) {
            classes[i] = Script::Emoji;
        } else if (next == 0xFE0E && classes[i] == Script::Emoji && text[i] < 0x1F000) {
            // Latin acts as the plain text choice here; if that face has no such glyph,
            // ApplyFontCoverage looks further. Pictographs from 0x1F000 up stay emoji even when
            // text presentation is asked for.
            classes[i] = Script::Latin;
        }
    }
}

// The bidi levels of the whole line; the paragraph direction comes from its first strong
// letter. A line with none (a number, a sign and a number) takes the direction of its
// language: in Persian "-۱" reads as minus one only on a right-to-left line, where the sign
// stands right of the digits.
bool ResolveLevels(std::u32string_view text, Language hint, std::vector<std::uint8_t>& levels) {
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    // Filled with zeros first, so that the early returns leave a usable left-to-right line.
    levels.assign(text.size(), 0);
    if (n == 0) return false;
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> resolved(text.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // WRTL is only a weak wish: a strong letter in the text still decides, and right to left
    // applies when there is none. The call below writes the direction it settled on back into this
    // variable, which the return value then reads.
    FriBidiParType direction = hint == Language::Persian ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                            resolved.data()) == 0) {
        return false;  // out of memory inside fribidi: draw left to right rather than nothing
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        levels[i] = static_cast<std::uint8_t>(resolved[i]);
    }
    return FRIBIDI_IS_RTL(direction);
}

// Common code points take the script of the nearest letter on the same bidi level, the one
// before first; they never join an emoji run (the emoji font has no punctuation). A stretch
// with no letter on its level (digits inside right-to-left text) takes the nearest letter of
// the line, else Latin.
void ResolveCommon(const std::vector<Script>& base, const std::vector<std::uint8_t>& levels,
                   std::vector<Script>& scripts) {
    // Two passes note, for each position, the nearest letter before and after it, which keeps the
    // work linear in the length. The same-level arrays forget their letter wherever the level
    // changes, while the text arrays look across levels but skip emoji. The base array holds no
    // Inherited entry by now, so whatever is not Common can lend its script.
    const std::size_t n = base.size();
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    auto isLetter = [&](std::size_t i) { return base[i] != Script::Common; };
    auto isTextLetter = [&](std::size_t i) { return isLetter(i) && base[i] != Script::Emoji; };

    std::vector<std::size_t> prevSameLevel(n, kNone), nextSameLevel(n, kNone);
    std::vector<std::size_t> prevText(n, kNone), nextText(n, kNone);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            const std::size_t before = isLetter(i - 1) ? i - 1 : prevSameLevel[i - 1];
            prevSameLevel[i] = levels[i - 1] == levels[i] ? before : kNone;
            prevText[i] = isTextLetter(i - 1) ? i - 1 : prevText[i - 1];
        }
    }
    for (std::size_t i = n; i-- > 0;) {
        if (i + 1 < n) {
            const std::size_t after = isLetter(i + 1) ? i + 1 : nextSameLevel[i + 1];
            nextSameLevel[i] = levels[i + 1] == levels[i] ? after : kNone;
            nextText[i] = isTextLetter(i + 1) ? i + 1 : nextText[i + 1];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        scripts[i] = base[i];
        if (isLetter(i)) continue;
        // The choices are tried in order, and an emoji neighbour counts as no answer. In an emoji,
        // "!", space, Han line the "!" finds the emoji before it, rejects it and takes Han from
        // the letter after. In an Arabic word followed by " 12" the digits sit alone on level 2,
        // so both same-level lookups fail and prevText gives them Arabic.
        std::size_t from = prevSameLevel[i];
        if (from == kNone || base[from] == Script::Emoji) from = nextSameLevel[i];
        if (from == kNone || base[from] == Script::Emoji) from = prevText[i];
        if (from == kNone) from = nextText[i];
        scripts[i] = from == kNone ? Script::Latin : base[from];
    }
}

}  // namespace

// The no-break space U+00A0 is not in this set, and neither are line feeds, which IsInvisible
// covers.
bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x1680 || InRange(cp, 0x2000, 0x200A) ||
           cp == 0x205F || cp == 0x3000;
}

// Wider than the Inherited class: Arabic and Devanagari marks, Hangul vowel and final jamo (0x1160
// to 0x11FF) and skin tones extend a cluster although ClassifyCodePoint gives them a script of
// their own. The test sees one code point alone, so a pictograph standing after U+200D still gives
// false.
bool ExtendsCluster(char32_t cp) {
    return InRange(cp, 0x0300, 0x036F) || InRange(cp, 0x0483, 0x0489) ||
           InRange(cp, 0x0610, 0x061A) || InRange(cp, 0x064B, 0x065F) || cp == 0x0670 ||
           InRange(cp, 0x06D6, 0x06DC) || InRange(cp, 0x06DF, 0x06E4) ||
           InRange(cp, 0x06E7, 0x06E8) || InRange(cp, 0x06EA, 0x06ED) ||
           InRange(cp, 0x0900, 0x0903) || InRange(cp, 0x093A, 0x093C) ||
           InRange(cp, 0x093E, 0x094F) || InRange(cp, 0x0951, 0x0957) ||
           InRange(cp, 0x0962, 0x0963) || InRange(cp, 0x1160, 0x11FF) ||
           InRange(cp, 0x1AB0, 0x1AFF) || InRange(cp, 0x1DC0, 0x1DFF) || cp == 0x200C ||
           cp == 0x200D || InRange(cp, 0x20D0, 0x20FF) || InRange(cp, 0x3099, 0x309A) ||
           InRange(cp, 0xFE00, 0xFE0F) || InRange(cp, 0xFE20, 0xFE2F) ||
           InRange(cp, 0x1F3FB, 0x1F3FF) || InRange(cp, 0xE0020, 0xE007F) ||
           InRange(cp, 0xE0100, 0xE01EF);
}

// The order of the tests matters because the ranges overlap. Inherited comes before Common, since
// U+200D and 0x20D0 to 0x20FF also lie within 0x2000 to 0x2BFF. Emoji comes before Han, since
// U+3030 and U+3297 lie inside the Han ranges. CJK punctuation and fullwidth forms count as Han,
// so they keep the CJK face even next to Latin letters.
Script ClassifyCodePoint(char32_t cp) {
    if (cp < 0x80) {
        const bool letter = (cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z');
        return letter ? Script::Latin : Script::Common;
    }
    if (cp < 0xC0) return (cp == 0xAA || cp == 0xB5 || cp == 0xBA) ? Script::Latin : Script::Common;
    if (cp == 0xD7 || cp == 0xF7) return Script::Common;
    if (cp < 0x0300) return Script::Latin;
    if (InRange(cp, 0x0300, 0x036F) || InRange(cp, 0x1AB0, 0x1AFF) || InRange(cp, 0x1DC0, 0x1DFF) ||
        InRange(cp, 0x20D0, 0x20FF) || InRange(cp, 0xFE20, 0xFE2F) || InRange(cp, 0xFE00, 0xFE0F) ||
        cp == 0x200C || cp == 0x200D || cp == 0xFEFF || cp == 0xE0001 ||
        InRange(cp, 0xE0020, 0xE007F) || InRange(cp, 0xE0100, 0xE01EF)) {
        return Script::Inherited;
    }
    if (InRange(cp, 0x0600, 0x06FF) || InRange(cp, 0x0750, 0x077F) || InRange(cp, 0x0870, 0x08FF) ||
        InRange(cp, 0xFB50, 0xFDFF) || InRange(cp, 0xFE70, 0xFEFE)) {
        return Script::Arabic;
    }
    if (InRange(cp, 0x0900, 0x097F) || InRange(cp, 0xA8E0, 0xA8FF) || InRange(cp, 0x1CD0, 0x1CFF)) {
        return Script::Devanagari;
    }
    if (IsEmojiBase(cp)) return Script::Emoji;
    if (InRange(cp, 0x1100, 0x11FF) || InRange(cp, 0x3130, 0x318F) || InRange(cp, 0xA960, 0xA97F) ||
        InRange(cp, 0xAC00, 0xD7FF) || InRange(cp, 0xFFA0, 0xFFDC)) {
        return Script::Hangul;
    }
    if (InRange(cp, 0x3040, 0x30FF) || InRange(cp, 0x31F0, 0x31FF) || InRange(cp, 0xFF65, 0xFF9F) ||
        InRange(cp, 0x1AFF0, 0x1B16F)) {
        return Script::Kana;
    }
    if (InRange(cp, 0x2E80, 0x2FFF) || InRange(cp, 0x3000, 0x303F) || InRange(cp, 0x3100, 0x312F) ||
        InRange(cp, 0x3190, 0x31EF) || InRange(cp, 0x3200, 0x4DBF) || InRange(cp, 0x4E00, 0x9FFF) ||
        InRange(cp, 0xF900, 0xFAFF) || InRange(cp, 0xFE10, 0xFE1F) || InRange(cp, 0xFE30, 0xFE6F) ||
        InRange(cp, 0xFF00, 0xFF64) || InRange(cp, 0xFFE0, 0xFFEE) ||
        InRange(cp, 0x20000, 0x3FFFF)) {
        return Script::Han;
    }
    if (InRange(cp, 0x2000, 0x2BFF) || InRange(cp, 0x2E00, 0x2E7F) || cp == kReplacement ||
        IsInvisible(cp)) {
        return Script::Common;
    }
    return Script::Latin;
}

const char* ScriptTag(Script script) {
    switch (script) {
        case Script::Hangul:
            return "Hang";
        case Script::Kana:
            return "Kana";
        case Script::Han:
            return "Hani";
        case Script::Devanagari:
            return "Deva";
        case Script::Arabic:
            return "Arab";
        case Script::Emoji:
            return "Zyyy";
        default:
            return "Latn";
    }
}

// A Japanese or Traditional Chinese hint outweighs what the line contains, but kana outweighs a
// Korean hint. With an English hint, ideographs beside kana get the Japanese face and ideographs
// alone the Traditional Chinese one.
Face HanFace(Language hint, bool lineHasKana, bool lineHasHangul) {
    if (hint == Language::Japanese) return Face::Japanese;
    if (hint == Language::TraditionalChinese) return Face::TraditionalChinese;
    if (lineHasKana) return Face::Japanese;
    if (hint == Language::Korean || lineHasHangul) return Face::Korean;
    return Face::TraditionalChinese;
}

AnalysedLine AnalyseLine(std::u32string_view text, Language hint) {
    AnalysedLine line;
    line.text.assign(text.begin(), text.end());
    const std::size_t n = text.size();
    line.classes.resize(n);
    for (std::size_t i = 0; i < n; ++i) line.classes[i] = ClassifyCodePoint(text[i]);
    JoinEmojiSequences(text, line.classes);

    line.rtl = ResolveLevels(text, hint, line.levels);

    // Marks and joiners belong to the code point before them, on its level too, so a cluster
    // is never cut between two runs.
    std::vector<Script> base = line.classes;
    // Going forward lets a chain of marks inherit through one another. The result goes into a copy
    // because ApplyFontCoverage still needs to see Inherited in line.classes. The levels must be
    // settled here too, before ResolveCommon compares them. A mark at the very start has no base
    // and is treated as Common.
    for (std::size_t i = 0; i < n; ++i) {
        if (base[i] != Script::Inherited) continue;
        base[i] = i > 0 ? base[i - 1] : Script::Common;
        if (i > 0) line.levels[i] = line.levels[i - 1];
    }
    line.scripts.resize(n);
    ResolveCommon(base, line.levels, line.scripts);

    const bool hasKana = std::find(base.begin(), base.end(), Script::Kana) != base.end();
    const bool hasHangul = std::find(base.begin(), base.end(), Script::Hangul) != base.end();
    const Face hanFace = HanFace(hint, hasKana, hasHangul);
    line.faces.resize(n);
    for (std::size_t i = 0; i < n; ++i) line.faces[i] = FaceOf(line.scripts[i], hanFace);
    return line;
}

// Changes only the faces, never the scripts, which is why RunsInRange works out a run's script
// from its face. A code point that no face can draw keeps the face it had.
void ApplyFontCoverage(AnalysedLine& line,
                       const std::function<bool(Face, char32_t)>& faceHasGlyph) {
    // The Han face of the line leads the CJK faces: a missing symbol then keeps its regional
    // shape.
    Face hanFace = Face::TraditionalChinese;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        if (line.scripts[i] == Script::Han) {
            hanFace = line.faces[i];
            break;
        }
    }
    const Face fallbacks[] = {
        Face::Latin,  hanFace,          Face::Korean, Face::Japanese, Face::TraditionalChinese,
        Face::Arabic, Face::Devanagari, Face::Emoji};
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        const char32_t cp = line.text[i];
        if (line.classes[i] == Script::Inherited) {
            // The loop runs forward, so the base before this mark already has its final face.
            if (i > 0) line.faces[i] = line.faces[i - 1];
            continue;
        }
        if (IsSpace(cp) || IsInvisible(cp) || faceHasGlyph(line.faces[i], cp)) continue;
        for (const Face face : fallbacks) {
            if (face != line.faces[i] && faceHasGlyph(face, cp)) {
                line.faces[i] = face;
                break;
            }
        }
    }
}

std::vector<TextRun> RunsInRange(const AnalysedLine& line, std::size_t begin, std::size_t end) {
    std::vector<TextRun> runs;
    end = std::min(end, line.text.size());
    if (begin >= end) return runs;

    // A copy, because the trailing whitespace depends on where this range ends. In a left-to-right
    // paragraph, a space between two Arabic words has level 1; if the range is cut right after it,
    // it gets level 0 and stands at the right end of the line instead of left of the word.
    std::vector<std::uint8_t> levels(line.levels.begin() + static_cast<std::ptrdiff_t>(begin),
                                     line.levels.begin() + static_cast<std::ptrdiff_t>(end));
    const std::uint8_t paragraphLevel = line.rtl ? 1 : 0;
    for (std::size_t i = end; i-- > begin;) {
        const char32_t cp = line.text[i];
        if (!IsSpace(cp) && !IsInvisible(cp)) break;
        levels[i - begin] = paragraphLevel;
    }

    for (std::size_t i = begin; i < end; ++i) {
        const std::uint8_t level = levels[i - begin];
        // Script is not compared, so kana and ideographs in the Japanese face share one run.
        if (runs.empty() || runs.back().face != line.faces[i] || runs.back().level != level) {
            TextRun run;
            run.begin = i;
            run.face = line.faces[i];
            run.level = level;
            runs.push_back(std::move(run));
        }
        runs.back().end = i + 1;
        ww::utf8::Append(line.text[i], runs.back().utf8);
    }

    for (TextRun& run : runs) {
        switch (run.face) {
            case Face::Latin:
                run.script = Script::Latin;
                break;
            case Face::Devanagari:
                run.script = Script::Devanagari;
                break;
            case Face::Arabic:
                run.script = Script::Arabic;
                break;
            case Face::Emoji:
                run.script = Script::Emoji;
                break;
            // A CJK face can serve several scripts, so one has to stand for the whole run: Hangul
            // wins over kana, and kana over Han. A Japanese run of two ideographs and two kana is
            // therefore tagged Kana.
            default: {
                auto first = line.scripts.begin() + static_cast<std::ptrdiff_t>(run.begin);
                auto last = line.scripts.begin() + static_cast<std::ptrdiff_t>(run.end);
                run.script = std::find(first, last, Script::Hangul) != last ? Script::Hangul
                             : std::find(first, last, Script::Kana) != last ? Script::Kana
                                                                            : Script::Han;
            }
        }
    }

    // Bidi rule L2 on whole runs: from the highest level down to the lowest odd one, reverse
    // every stretch of runs at that level or above.
    std::uint8_t highest = 0;
    // Stays 255 when no run is right to left; the loop below then does nothing and logical order
    // is already visual order.
    std::uint8_t lowestOdd = 255;
    for (const TextRun& run : runs) {
        highest = std::max(highest, run.level);
        if (run.level & 1) lowestOdd = std::min(lowestOdd, run.level);
    }
    // With runs A to E on levels 0, 1, 2, 1, 0, level 2 reverses C alone and level 1 then reverses
    // B C D, giving A D C B E. Only the order of runs changes; the text inside each stays logical.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return runs;
}

RunLine SplitRuns(std::string_view utf8, Language hint) {
    // AnalyseLine copies the text, so the decoded temporary may end with this statement.
    const AnalysedLine line = AnalyseLine(ww::utf8::Decode(utf8), hint);
    return RunLine{RunsInRange(line, 0, line.text.size()), line.rtl};
}

}  // namespace ww::text
