/*
 * Checks a folder of game content and returns one line of text for each problem found.
 * CheckContent loads the folder with the game's own loader, then runs one checker after another
 * over the loaded data and the raw files, and they append to one shared Report. The order matters:
 * CheckSections and CheckMiniGame fill the Catalogue with the words that the picture, clip,
 * translation, distractor and figure checkers read, and CheckSkins must set the skin count before
 * CheckFigures compares the cats with it. A checker mostly goes on after a fault, so that one run
 * shows many problems at once. Totals for the summary are counted along the way.
 */
#include "tools/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "core/HubSounds.h"
#include "core/NameManager.h"
#include "data/CatalogueAssets.h"
#include "data/LetterTwins.h"
#include "data/SectionText.h"
#include "data/StageData.h"
#include "data/TableText.h"
#include "platform/Audio.h"
#include "platform/Figure.h"
#include "platform/Hangul.h"
#include "platform/Icon.h"
#include "platform/ImageHeader.h"
#include "platform/SkinList.h"
#include "platform/Storage.h"
#include "platform/Utf8.h"
#include "scene/Content.h"
#include "tools/EmojiFont.h"

namespace ww {
namespace {

namespace fs = std::filesystem;

using section_text::kFieldNames;
using section_text::kFields;
using section_text::kFirstTranslationField;
using section_text::kWordFields;
using section_text::kWordsPerStage;

// What the game's code relies on.
constexpr size_t kMinSections = 18;
// Compared with the words that stand in complete stages, so 300 words are 75 stages of four.
constexpr size_t kMinWords = 300;
// With four words a stage the two bounds come to 12 and 24 lines. The message in CheckSections
// spells these numbers out as plain text, so a change here has to be made there as well.
constexpr size_t kMinSectionLines = 3 * kWordsPerStage;
constexpr size_t kMaxSectionLines = 6 * kWordsPerStage;
// The longest field a label shows whole: a word (the Korean form, its romanization, a mini game
// word) and a translation.
constexpr size_t kMaxWordChars = 64;
// Lengths are counted in decoded characters, not in bytes: a Hangul syllable is three bytes in
// UTF-8 but counts as 1.
constexpr size_t kMaxTranslationChars = 200;
// Compared with the number of comma-separated pieces, faulty and repeated ones included. Whether
// enough letters remain for one particular word is a separate test in CheckDistractors.
constexpr size_t kMinDistractors = 80;
// Every word clip at one loudness and a length a listener can follow (see
// tools/make-pronunciations, which lists them in words/clips.tsv).
constexpr double kClipLoudnessDb = -20.0;
// Both ends pass, so a clip may lie anywhere from -22 to -18 dB.
constexpr double kClipLoudnessSlackDb = 2.0;
// In seconds; a clip of exactly the shortest or the longest length passes.
constexpr double kShortestClip = 0.25;
constexpr double kLongestClip = 1.5;
// Items are the lines with a tab, so one word with three pictures gives three items. The bound on
// words below counts that word once.
constexpr size_t kMinMiniItems = 100;
constexpr size_t kMinMiniWords = 40;
constexpr size_t kMinSkins = 8;
// The key counts as the first language. Where languages are numbered from 1, as in the
// result-title pictures, number l belongs to column l - 1.
constexpr size_t kLanguages = 9;

// Zero-based position in a line of a section file. The Persian text stands at another position in
// a row of translations.tsv, see kPersianColumn.
constexpr size_t kPersianField = 5;
const char* const kColumnNames[kLanguages] = {"English (key)", "Japanese", "Hindi",
                                              "Persian",       "Chinese",  "German",
                                              "Spanish",       "French",   "Portuguese"};
// Zero-based, so it is the fourth column, and the same text is language number 4 for DrawnFor and
// the result titles.
constexpr size_t kPersianColumn = 3;

// Collects the problems in the order they are found. The checkers share one Report by reference,
// and CheckContent returns its lines.
class Report {
  public:
    void Add(const std::string& file, size_t line, const std::string& what) {
        lines.push_back(line ? file + ":" + std::to_string(line) + ": " + what
                             : file + ": " + what);
    }
    std::vector<std::string> lines;
};

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Writes four digits up to U+FFFF and six above. For 0x064A the shift runs 12, 8, 4, 0 and gives
// U+064A; for 0x1F600 it starts at 20 and gives U+01F600.
std::string Hex(char32_t c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
        out += kDigits[(c >> shift) & 15];
    return "U+" + out;
}

// Covers the no-break space (0xA0) and the ideographic space (0x3000) too, which look like plain
// spaces in an editor and are easily left at the end of a field.
bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0xA0 || c == 0x3000;
}

// Used where two translations are compared, so that "a|b" and "ab" count as the same text.
// Messages quote the field with its bars.
std::string WithoutBars(std::string text) {
    std::erase(text, '|');
    return text;
}

constexpr const char* kCarriageReturn =
    "has a carriage return (write the file with line feeds only)";

// Takes a carriage return out of a line, reporting it.
std::string WithoutCarriageReturn(const std::string& line, const std::string& file, size_t number,
                                  Report& report) {
    // A carriage return left in would stay at the end of the last field and keep two equal
    // translations from matching, and a line holding nothing else would not count as empty.
    if (line.find('\r') == std::string::npos) return line;
    report.Add(file, number, kCarriageReturn);
    std::string clean = line;
    std::erase(clean, '\r');
    return clean;
}

// The numbered rows of a table file as the game reads them; a carriage return and an empty
// line are reported.
std::vector<std::pair<size_t, std::string>> TableRows(const std::string& text,
                                                      const std::string& file, Report& report) {
    std::vector<std::pair<size_t, std::string>> rows;
    // A row keeps the number it has in the file even when rows before it are dropped: of three
    // lines with an empty second one, the result holds the rows numbered 1 and 3. Callers must
    // therefore report the number and not the position in the vector.
    for (table_text::Row& row : table_text::Lines(text)) {
        if (row.carriageReturn) report.Add(file, row.number, kCarriageReturn);
        if (row.text.empty()) {
            report.Add(file, row.number, "empty line");
            continue;
        }
        rows.emplace_back(row.number, std::move(row.text));
    }
    return rows;
}

void CheckByteOrderMark(const std::string& text, const std::string& file, Report& report) {
    // The mark is reported but stays in the text; a caller that would stumble over it has to strip
    // it.
    if (text.starts_with("\xEF\xBB\xBF")) report.Add(file, 1, "starts with a byte order mark");
}

// The line a parse error names ("line 7: ..."), taken off the message; 0 when it names none.
size_t TakeErrorLine(std::string& why) {
    if (!why.starts_with("line ")) return 0;
    size_t end = 5;
    size_t line = 0;
    while (end < why.size() && why[end] >= '0' && why[end] <= '9')
        line = line * 10 + (why[end++] - '0');
    // The digits start at index 5, so an end still at 5 means there were none. A found line is
    // then cut off together with the colon and the space, two characters.
    if (end == 5 || !why.substr(end).starts_with(": ")) return 0;
    why = why.substr(end + 2);
    return line;
}

// One word of the catalogue or the mini game, where it is written.
struct WordUse {
    std::string korean;
    std::string file;
    // Counted from 1, as the editor shows it, so that it can go straight into a report.
    size_t line = 0;
    std::string section;  // empty for the mini game
};

// What the first checkers learn about the content and the later ones need. CheckSections and
// CheckMiniGame append the words, and CheckSkins sets the skin count.
struct Catalogue {
    // Parallel with sectionFiles: CheckSections pushes to both once per section, even when the
    // name is empty, so one index names the same section in both.
    std::vector<std::string> sectionNames;
    std::vector<std::string> sectionFiles;
    std::vector<WordUse> words;      // every section line with a Korean form
    std::vector<WordUse> miniWords;  // every mini game item
    // Holds one entry per item with a picture, repeats included; CheckContent counts the distinct
    // ones.
    std::vector<std::string> miniPictures;
    std::optional<size_t> skinCount;  // when skins.json is readable
};

// ---- Sections -------------------------------------------------------------------------------

void CheckSaveKeys(const std::string& name, size_t stages, const std::string& file,
                   Report& report) {
    // Builds the keys under which a section's progress is saved and encodes each. A section X with
    // three stages has 14: XopenID, XopenCharID, and X0, X0Char, X0Rewarded, X0CharRewarded with
    // the same four for stages 1 and 2.
    std::vector<std::string> keys = {name + "openID", name + "openCharID"};
    for (size_t s = 0; s < stages; ++s) {
        const std::string stage = name + std::to_string(s);
        for (const char* tail : {"", "Char", "Rewarded", "CharRewarded"})
            keys.push_back(stage + tail);
    }
    std::vector<std::string> broken;
    for (const std::string& key : keys) {
        // Base64 turns three bytes into four characters, and '/' stands for six one-bits in a row.
        // The key "ab?" becomes "YWI/", for instance. Which bits fall together depends on the
        // whole key and on where a byte stands in it, so testing the section name alone would not
        // do.
        if (storage::Base64Encode(key).find('/') != std::string::npos) broken.push_back(key);
    }
    if (broken.empty()) return;
    std::string what = "the section name " + Quoted(name) + " gives the save key " +
                       Quoted(broken.front()) + ", stored in the file " +
                       Quoted(storage::Base64Encode(broken.front())) +
                       ", whose '/' names a folder that does not exist, so that progress is lost";
    // The message quotes the first bad key and only counts the others, so five bad keys read as
    // one key "and 4 more keys".
    if (broken.size() > 1) what += " (and " + std::to_string(broken.size() - 1) + " more keys)";
    report.Add(file, 0, what);
}

void CheckWordFields(const std::vector<std::string>& fields, const std::string& file, size_t number,
                     Report& report) {
    // A line may hold too many or too few fields, which the caller reports. The smaller of the two
    // counts keeps the index inside both the line and kFieldNames.
    for (size_t f = 0; f < std::min(fields.size(), kFields); ++f) {
        const std::string& field = fields[f];
        const std::string name = std::string("the ") + kFieldNames[f] + " field";
        if (field.empty()) {
            report.Add(file, number, name + " is empty");
            continue;
        }
        // The field is not empty here, so a valid decoding has at least one character and front()
        // and back() below may be used.
        const auto chars = utf8::DecodeValid(field);
        if (!chars) {
            report.Add(file, number, name + " is not valid UTF-8");
            continue;
        }
        if (IsBlank(chars->front()) || IsBlank(chars->back())) {
            report.Add(file, number,
                       name + " " + Quoted(field) + " has a leading or trailing space");
        }
        // No label holds more: the game would cut it with an ellipsis.
        const size_t bound = f < kFirstTranslationField ? kMaxWordChars : kMaxTranslationChars;
        // An overlong field is reported for its length and skips the tests of its letters, while
        // shorter fields go on to the rules of their own position.
        if (chars->size() > bound) {
            report.Add(file, number,
                       name + " has " + std::to_string(chars->size()) + " characters; at most " +
                           std::to_string(bound) + " fit where it is shown");
            continue;
        }
        if (f == 0) {
            // A quiz answer needs a button for each of its characters. CheckDistractors skips the
            // longer forms for this reason, because they are reported here.
            if (chars->size() > kLetterButtons) {
                report.Add(file, number,
                           "the Korean form " + Quoted(field) + " has " +
                               std::to_string(chars->size()) +
                               " characters; the letter quiz has only " +
                               std::to_string(kLetterButtons) + " letter buttons");
            }
            for (const char32_t c : *chars) {
                // A space is allowed, so a form may have several words, but it counts towards the
                // length above. The loop stops at the first wrong character, so a form in Latin
                // letters gives one report and not one per letter.
                if (!hangul::IsSyllable(c) && c != ' ') {
                    report.Add(file, number,
                               "the Korean form " + Quoted(field) + " has the character " + Hex(c) +
                                   ", which is not a Hangul syllable");
                    break;
                }
            }
        } else if (f == 1) {
            // Capital letters, digits, accents and apostrophes fail this test: "hak-gyo" passes
            // and "Hakgyo" does not.
            const bool plain = std::all_of(chars->begin(), chars->end(), [](char32_t c) {
                return (c >= 'a' && c <= 'z') || c == '-' || c == ' ';
            });
            if (!plain) {
                report.Add(file, number,
                           "the romanization " + Quoted(field) +
                               " is not lower-case Revised Romanization (letters a-z and hyphens)");
            }
        } else if (f == kPersianField) {
            for (const char32_t c : *chars) {
                // The Arabic yeh (U+064A) and kaf (U+0643) look much like the Persian letters but
                // are other characters, so a mix is hard to see by eye. CheckTranslations makes
                // the same test on the interface texts.
                if (c == 0x064A || c == 0x0643) {
                    report.Add(file, number,
                               "the Persian field " + Quoted(field) + " uses the Arabic letter " +
                                   Hex(c) + "; Persian writes " +
                                   (c == 0x064A ? "ی (U+06CC)" : "ک (U+06A9)"));
                    break;
                }
            }
        }
    }
}

// The words of one stage must tell apart by form, picture and every translation.
void CheckStage(const GameContent& content, const std::string& section,
                const std::vector<std::string>& lines, size_t stage, const std::string& file,
                Report& report) {
    // Needs all lines of the stage to exist. CheckSections ensures this by passing only the stages
    // that are complete: the index reaches stage * kWordsPerStage + 3 with four words a stage.
    WordData words[kWordsPerStage];
    for (size_t k = 0; k < kWordsPerStage; ++k)
        section_text::FillWord(words[k], lines[stage * kWordsPerStage + k]);
    for (size_t k = 1; k < kWordsPerStage; ++k) {
        const size_t number = stage * kWordsPerStage + k + 1;
        for (size_t m = 0; m < k; ++m) {
            const size_t other = stage * kWordsPerStage + m + 1;
            const std::string withOther =
                " with line " + std::to_string(other) + " of the same stage";
            // Words with the same form would also share their picture, and probably their
            // translations. One report says it all, so the rest of this pair is skipped.
            if (!words[k].korWord.empty() && words[k].korWord == words[m].korWord) {
                report.Add(file, number,
                           "shares its Korean form " + Quoted(words[k].korWord) + withOther);
                continue;
            }
            // The lookup takes the section too, because a form may have another picture in another
            // section. Two words without a picture are not said to share one.
            const std::string picture = content.Picture(section, words[k].korWord);
            if (!picture.empty() && picture == content.Picture(section, words[m].korWord)) {
                report.Add(
                    file, number,
                    "shares its picture " + picture + withOther + " (" + words[m].korWord + ")");
            }
            // Compares the same language on both sides, from the first translation on; the
            // romanization may be equal. kWordFields and kFieldNames go by the same index, so f
            // picks the field and its name together. Empty fields do not match, as CheckWordFields
            // has reported them already.
            for (size_t f = kFirstTranslationField; f < kFields; ++f) {
                const std::string mine = WithoutBars(words[k].*kWordFields[f]);
                if (!mine.empty() && mine == WithoutBars(words[m].*kWordFields[f])) {
                    report.Add(file, number,
                               std::string("shares its ") + kFieldNames[f] + " translation " +
                                   Quoted(words[k].*kWordFields[f]) + withOther);
                }
            }
        }
    }
}

// Goes through the loaded sections in order. For each it checks the file name, the section name,
// then the text line by line, and last the stages, which need the cleaned lines. On the way it
// fills the catalogue and counts stages and words.
void CheckSections(const fs::path& assets, const GameContent& content, Catalogue& catalogue,
                   ContentSummary& summary, Report& report) {
    std::error_code ec;
    std::vector<fs::path> others;
    // The error code form does not throw when the folder cannot be opened; the loop then has
    // nothing to do, and the section count below brings out the problem. Names that start with a
    // dot are passed over in silence.
    for (const auto& entry : fs::directory_iterator(assets / "sections", ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".txt" && !name.starts_with("."))
            others.push_back(entry.path());
    }
    // A directory is listed in no particular order. Sorting makes two runs over the same content
    // give the same report.
    std::sort(others.begin(), others.end());
    for (const auto& other : others) {
        report.Add("sections/" + other.filename().string(), 0,
                   "is not a section file (NN-Name.txt); the game ignores it");
    }

    summary.sections = content.sections.size();
    if (content.sections.size() < kMinSections) {
        report.Add("sections", 0,
                   "only " + std::to_string(content.sections.size()) +
                       " sections; the game needs at least " + std::to_string(kMinSections));
    }
    // Both maps live across the sections: one finds a section name used twice, the other finds a
    // Korean form used before, in this section or an earlier one.
    std::map<std::string, std::string> fileOfName;
    std::map<std::string, std::vector<WordUse>> uses;
    for (size_t i = 0; i < content.sections.size(); ++i) {
        const StageBaseData& section = content.sections[i];
        const std::string file = "sections/" + content.sectionFiles[i].filename().string();
        catalogue.sectionNames.push_back(section.dataName);
        catalogue.sectionFiles.push_back(file);

        // The file name gives the order and the name.
        const std::string stem = content.sectionFiles[i].stem().string();
        // The position decides the number a file must have: index 8 expects "09" and index 9
        // expects "10". After a gap in the numbers each following file is reported too, until they
        // are renumbered.
        const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        // More than three characters means that the two digits, the dash and at least one letter
        // of the name are there. The casts are needed because isdigit takes no negative values,
        // which bytes of UTF-8 text can be when char is signed.
        const bool numbered = stem.size() > 3 &&
                              std::isdigit(static_cast<unsigned char>(stem[0])) &&
                              std::isdigit(static_cast<unsigned char>(stem[1])) && stem[2] == '-';
        if (!numbered) {
            report.Add(file, 0,
                       "is not named NN-Name.txt (two digits, a dash, the section's name)");
        } else if (stem.substr(0, 2) != number) {
            report.Add(file, 0,
                       "is section " + number + " in order but is numbered " + stem.substr(0, 2) +
                           " (number the files 01, 02, ... without gaps)");
        }
        const std::string& name = section.dataName;
        if (name.empty()) {
            report.Add(file, 0, "has no section name after its number");
        } else {
            // A bad encoding does not end the tests of the name, since the digit and the
            // repetition are found by bytes alone.
            if (!utf8::DecodeValid(name))
                report.Add(file, 0, "the section name is not valid UTF-8");
            if (std::isdigit(static_cast<unsigned char>(name.back()))) {
                report.Add(file, 0,
                           "the section name " + Quoted(name) +
                               " ends in a digit; its save keys would run into another section's "
                               "(X1 stage 0 and X stage 10 both save under X10)");
            }
            // emplace leaves an existing entry alone, so a third section of the same name is also
            // reported against the first file.
            if (auto [it, fresh] = fileOfName.emplace(name, file); !fresh) {
                report.Add(file, 0,
                           "the section name " + Quoted(name) + " is also the name of " +
                               it->second + "; the two would share their progress");
            }
        }

        // The text: lines, fields, stages.
        const std::string& text = section.data;
        CheckByteOrderMark(text, file, report);
        // The lines are kept as a copy that the loop below cleans in place, because CheckStage
        // reads them again afterwards.
        std::vector<std::string> lines = section_text::Lines(text);
        const size_t n = lines.size();
        // A wrong count does not stop the check. With 14 lines, 14 % 4 is 2, so the file is
        // reported here, yet the 14 lines are still read and the first three stages are compared.
        if (n < kMinSectionLines || n > kMaxSectionLines || n % kWordsPerStage != 0) {
            report.Add(
                file, 0,
                "has " + std::to_string(n) +
                    " lines; a section has 12, 16, 20 or 24 (three to six stages of four words)");
        }
        for (size_t j = 0; j < n; ++j) {
            const size_t lineNumber = j + 1;
            std::string line = WithoutCarriageReturn(lines[j], file, lineNumber, report);
            // The mark was reported for the file. Left on the first line it would become part of
            // the first Korean form and bring a second, misleading report of a character that is
            // no syllable.
            if (j == 0 && line.starts_with("\xEF\xBB\xBF")) line = line.substr(3);
            // CheckStage compares these texts, so it must see them without the carriage return and
            // the byte order mark.
            lines[j] = line;
            if (line.empty()) {
                // An empty last line comes from a line feed at the end of the file, which editors
                // add unasked, so it gets a message of its own. A text that is one empty line has
                // no such line feed and counts as a plain empty line.
                report.Add(file, lineNumber,
                           j + 1 == n && n > 1 ? "the text ends with a line feed, which the game "
                                                 "reads as an empty last line"
                                               : "empty line");
                continue;
            }
            const std::vector<std::string> fields = section_text::Fields(line);
            // The fields that are there are still checked. When a stray comma has split a field,
            // those after it stand one place too far on, so their reports may be consequences of
            // this one.
            if (fields.size() != kFields) {
                report.Add(file, lineNumber,
                           "has " + std::to_string(fields.size()) +
                               " comma-separated fields, not 11 (no field may hold a comma)");
            }
            CheckWordFields(fields, file, lineNumber, report);
            const std::string& korean = fields.front();
            // Without a form there is nothing to look up, and CheckWordFields has reported the
            // empty field. Such a line enters neither the map nor the catalogue.
            if (korean.empty()) continue;
            WordUse use{korean, file, lineNumber, name};
            // A form may stand again only in another section, as another sense with a picture
            // of its own (pictures.tsv keys it "Section/form").
            for (const WordUse& earlier : uses[korean]) {
                // The new word is compared with each earlier use and added to the map only
                // afterwards, so it cannot meet itself. Within one section a second use is wrong
                // whatever its picture; between sections only the same picture is.
                if (earlier.section == name) {
                    report.Add(file, lineNumber,
                               "the Korean form " + Quoted(korean) + " is already used at " +
                                   earlier.file + ":" + std::to_string(earlier.line) +
                                   " of the same section");
                } else if (content.Picture(name, korean) ==
                           content.Picture(earlier.section, korean)) {
                    report.Add(file, lineNumber,
                               "the Korean form " + Quoted(korean) + " is also used at " +
                                   earlier.file + ":" + std::to_string(earlier.line) +
                                   " with the same picture; give this sense its own picture "
                                   "in pictures.tsv as " +
                                   Quoted(name + "/" + korean));
                }
            }
            uses[korean].push_back(use);
            catalogue.words.push_back(use);
            // The game's loader gives line j the recording words/<form>.ogg when it exists.
            if (j >= section.audioClips.size() || !section.audioClips[j]) {
                report.Add(file, lineNumber, "no recording words/" + korean + ".ogg");
            }
        }
        // The division drops the lines after the last complete stage: 14 lines give 3 stages and
        // add 12 words to the summary.
        const size_t stages = n / kWordsPerStage;
        summary.stages += stages;
        summary.words += stages * kWordsPerStage;
        if (!name.empty()) CheckSaveKeys(name, stages, file, report);
        // Runs after the loop over the lines, because a stage can be compared only when its four
        // lines have been cleaned.
        for (size_t s = 0; s < stages; ++s) CheckStage(content, name, lines, s, file, report);
    }
    // Counts places in stages, so a form that stands in two sections counts twice.
    if (summary.words < kMinWords) {
        report.Add("sections", 0,
                   "only " + std::to_string(summary.words) +
                       " words in stages; the game needs at least " + std::to_string(kMinWords));
    }
}

// A content file's text, with its byte order mark reported; nothing (and `missing` reported)
// when the file cannot be read.
std::optional<std::string> ReadContentFile(const fs::path& assets, const std::string& file,
                                           const std::string& missing, Report& report) {
    // The caller gives the wording for a file that cannot be read, since what the player would
    // lose differs from file to file. An empty result means that the problem is reported and the
    // caller can simply return.
    auto text = storage::ReadTextFile(assets / file);
    if (!text) {
        report.Add(file, 0, missing);
        return std::nullopt;
    }
    CheckByteOrderMark(*text, file, report);
    return text;
}

// ---- Pictures -------------------------------------------------------------------------------

// A picture is a swatch "#RRGGBB" or emoji the colour emoji font draws; anything else would show
// as an empty box or as its text.
void CheckPictureText(const std::string& picture, const EmojiFont* font, const std::string& file,
                      size_t number, Report& report) {
    // The callers report an empty picture with the word it belongs to, so there is no second
    // report from here.
    if (picture.empty()) return;
    // The first character decides which kind it is: a text that starts with '#' is judged as a
    // swatch and does not reach the font.
    if (picture.front() == '#') {
        if (!SwatchColor(picture)) {
            report.Add(file, number,
                       "the picture " + Quoted(picture) +
                           " is neither a colour swatch (#RRGGBB, six hex digits) nor an emoji");
        }
        return;
    }
    const auto chars = utf8::DecodeValid(picture);
    // Without the font the glyphs cannot be tested. CheckContent reports a missing font once, and
    // a picture that does not decode is reported by the callers, so neither needs a message here.
    if (!font || !chars) return;
    for (const char32_t c : *chars) {
        // Each character of a sequence is tested by itself, including those that only modify the
        // one before. The first one the font lacks ends the test, which keeps it to one report per
        // picture.
        if (!font->Draws(c)) {
            report.Add(file, number,
                       "the picture " + Quoted(picture) + " holds " + Hex(c) +
                           ", which the colour emoji font does not draw");
            return;
        }
    }
}

// Works in two directions: first each row of the file is checked for itself, then each word of the
// catalogue is looked up. It must therefore run after CheckSections and CheckMiniGame, or the
// second half would find no words.
void CheckPictures(const fs::path& assets, const GameContent& content, const Catalogue& catalogue,
                   const EmojiFont* font, Report& report) {
    const std::string file = "pictures.tsv";
    const auto text =
        ReadContentFile(assets, file, "missing; every word would show without a picture", report);
    if (!text) return;
    // Remembers the line where a form was first listed, for the message only. Which picture counts
    // is left to content.Picture.
    std::map<std::string, size_t> firstLine;
    for (const auto& [number, line] : TableRows(*text, file, report)) {
        const auto entry = table_text::EntryOf(line);
        if (!entry) {
            report.Add(file, number, "has no tab between the Korean form and its picture");
            continue;
        }
        const std::string& korean = entry->key;
        const std::string& emoji = entry->value;
        if (emoji.empty())
            report.Add(file, number, "the picture of " + Quoted(korean) + " is empty");
        // EntryOf leaves the rest of the line in the value, so a second tab shows up inside the
        // picture.
        if (emoji.find('\t') != std::string::npos) {
            report.Add(file, number,
                       "has more than one tab; the picture would hold the rest of the line");
        }
        if (!utf8::DecodeValid(line)) report.Add(file, number, "is not valid UTF-8");
        CheckPictureText(emoji, font, file, number, report);
        // The key is compared as written, so "Section/form" and the bare form are two entries and
        // not a repetition.
        if (auto [it, fresh] = firstLine.emplace(korean, number); !fresh) {
            report.Add(file, number,
                       "the Korean form " + Quoted(korean) + " is listed again (first at line " +
                           std::to_string(it->second) + "); the game keeps the last picture");
        }
    }
    // Asks the loaded content and not the rows above, so a word passes only when the game itself
    // finds a picture for it. Mini game words have an empty section and are looked up that way.
    for (const auto* list : {&catalogue.words, &catalogue.miniWords}) {
        for (const WordUse& word : *list) {
            if (content.Picture(word.section, word.korean).empty()) {
                report.Add(word.file, word.line,
                           "no picture for " + Quoted(word.korean) + " in pictures.tsv");
            }
        }
    }
}

// ---- Translations ---------------------------------------------------------------------------

void CheckTranslations(const fs::path& assets, const GameContent& content,
                       const Catalogue& catalogue, Report& report) {
    // Checks the rows of the table first, then whether each section name has a row, since the name
    // is used as a key. The section names come from the catalogue, so CheckSections must have run.
    const std::string file = "translations.tsv";
    const auto text =
        ReadContentFile(assets, file, "missing; every interface text would show its key", report);
    if (!text) return;
    std::map<std::string, size_t> firstLine;
    for (const auto& [number, line] : TableRows(*text, file, report)) {
        const std::vector<std::string> columns = table_text::Columns(line);
        // A row of the wrong width is reported and still read as far as it goes, so its empty
        // columns and its key are checked in the same run.
        if (columns.size() != kLanguages) {
            report.Add(file, number,
                       "has " + std::to_string(columns.size()) +
                           " tab-separated columns, not 9 (the key, which is the English text, and "
                           "eight more languages)");
        }
        // The smaller count guards both arrays: a short row has fewer columns than kColumnNames,
        // and a long one has more.
        for (size_t c = 0; c < std::min(columns.size(), kLanguages); ++c) {
            if (columns[c].empty()) {
                report.Add(file, number,
                           std::string("the ") + kColumnNames[c] + " column of " +
                               Quoted(columns[0]) + " is empty");
            }
        }
        if (!utf8::DecodeValid(line)) report.Add(file, number, "is not valid UTF-8");
        if (columns.size() > kPersianColumn) {
            // A row that is too short has no Persian column to test. Text that does not decode was
            // reported for the whole line just above.
            const auto persian = utf8::DecodeValid(columns[kPersianColumn]);
            if (persian && std::any_of(persian->begin(), persian->end(),
                                       [](char32_t c) { return c == 0x064A || c == 0x0643; })) {
                report.Add(file, number,
                           "the Persian text of " + Quoted(columns[0]) +
                               " uses the Arabic letter ي or ك; Persian writes ی and ک");
            }
        }
        // The first row stays in the map, so later repetitions point to the row whose text the
        // game shows.
        if (auto [it, fresh] = firstLine.emplace(columns[0], number); !fresh) {
            report.Add(file, number,
                       "the key " + Quoted(columns[0]) + " is listed again (first at line " +
                           std::to_string(it->second) + "); the game uses the first");
        }
    }

    // The keys present, as the game's own reader takes them.
    std::set<std::string> present;
    // Taken from the loaded table so that the answer is about what the game will find, whatever
    // the row tests above had to say.
    for (const NameData& entry : content.names) present.insert(entry.stringKey[0]);
    for (size_t i = 0; i < catalogue.sectionNames.size(); ++i) {
        const std::string& name = catalogue.sectionNames[i];
        // Sections without a name were reported by CheckSections and have no key to look for.
        if (!name.empty() && !present.count(name)) {
            report.Add(catalogue.sectionFiles[i], 0,
                       "translations.tsv has no key for the section name " + Quoted(name));
        }
    }
}

// ---- Drawn pictures -------------------------------------------------------------------------

// The width and height a PNG file declares, or nothing when the file is not a PNG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const fs::path& path) {
    // 24 bytes are enough: eight of signature, four of length, four of the chunk name, then width
    // and height with four each. A shorter file makes the read fail and counts as no PNG.
    std::ifstream in(path, std::ios::binary);
    char head[24] = {};
    if (!in.read(head, sizeof head)) return std::nullopt;
    // The length 8 is given for both sides so that the comparison takes the signature as bytes and
    // covers it whole.
    if (std::string_view(head, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return std::nullopt;
    if (std::string_view(head + 12, 4) != "IHDR") return std::nullopt;
    // Puts four bytes together with the highest first: 00 00 02 80 gives 2 * 256 + 128 = 640.
    // Without the cast a byte of 0x80 or more could turn negative and fill the upper bits with
    // ones.
    auto be = [&](int at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    return std::make_pair(be(16), be(20));
}

// Whether a character of a picture's text is one that the faces of the interface language
// draw (their own script, plus Latin letters, digits and punctuation, which every face has).
bool DrawnFor(char32_t c, size_t language) {
    // Both ends of a range belong to it. The language is numbered from 1, like the result-title
    // pictures, and not by the zero-based column of the table.
    auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
    // Accepted for each language before its own script is looked at: printable ASCII, accented
    // Latin letters and general punctuation.
    if (in(0x20, 0x7E) || in(0xA0, 0x24F) || in(0x2000, 0x206F)) return true;
    switch (language) {
        case 2:  // Japanese
            return in(0x3000, 0x30FF) || in(0x4E00, 0x9FFF) || in(0xFF00, 0xFFEF);
        case 3:  // Hindi
            return in(0x900, 0x97F);
        case 4:  // Persian
            return in(0x600, 0x6FF) || in(0xFB50, 0xFDFF) || in(0xFE70, 0xFEFF);
        case 5:  // Traditional Chinese
            return in(0x3000, 0x303F) || in(0x3400, 0x4DBF) || in(0x4E00, 0x9FFF) ||
                   in(0xFF00, 0xFFEF);
        default:
            // English, German, Spanish, French and Portuguese have no case of their own, because
            // the Latin ranges above cover them. A new language with another script needs a case
            // here, or its titles are reported.
            return false;
    }
}

// The pictures the scene draws from images/: the grade stars, and the results screen's titles
// and counts, which tools/make-result-images draws from the translation table. Every picture
// must be a PNG, and every title must still say what the table says, in characters its
// language's fonts have.
void CheckDrawnPictures(const fs::path& assets, const GameContent& content, Report& report) {
    // Goes in two steps: each expected picture must exist with a sensible size, then the text
    // recorded for each title is compared with the translation table. Messages end with the
    // command that makes the picture anew.
    const std::string redraw = "; run tools/make-result-images";
    std::vector<std::pair<std::string, std::string>> pictures;  // file, what draws it
    for (int g = 0; g <= 3; ++g) {
        pictures.push_back({"stars-" + std::to_string(g), "; run tools/make-star-images"});
        pictures.push_back({"stars-" + std::to_string(g) + "-rtl", "; run tools/make-star-images"});
    }
    // One title for each language, numbered from 1. With the 8 star pictures above and the 18
    // counts below the list comes to 35 files.
    for (size_t l = 1; l <= kLanguages; ++l)
        pictures.push_back({"result-title-" + std::to_string(l), redraw});
    for (int n = 0; n <= 8; ++n) {
        pictures.push_back({"result-count-" + std::to_string(n), redraw});
        pictures.push_back({"result-count-fa-" + std::to_string(n), redraw});
    }
    for (const auto& [name, fix] : pictures) {
        const std::string file = "images/" + name + ".png";
        std::error_code ec;
        // A missing file goes no further, so that it is not reported a second time as something
        // other than a PNG.
        if (!fs::exists(assets / file, ec)) {
            report.Add(file, 0, "missing" + fix);
            continue;
        }
        const auto size = PngSize(assets / file);
        if (!size) {
            // The size is what the header declares. Zero is refused as well as anything over 4096,
            // so a picture of 4096 x 4096 still passes.
            report.Add(file, 0, "is not a PNG picture" + fix);
        } else if (size->first == 0 || size->second == 0 || size->first > 4096 ||
                   size->second > 4096) {
            report.Add(file, 0,
                       "is " + std::to_string(size->first) + " x " + std::to_string(size->second) +
                           " pixels; a picture of the game is " + "1 to 4096 pixels each way");
        }
    }

    const std::string file = "images/result-titles.tsv";
    const auto text = ReadContentFile(assets, file, "missing" + redraw, report);
    if (!text) return;
    // Stays null when the table has no such key. The comparison below is then skipped for all
    // languages and the missing key is reported once at the end, instead of once per title.
    const NameData* row = nullptr;
    for (const NameData& entry : content.names) {
        if (entry.stringKey[0] == "Correct answers") row = &entry;
    }
    // Language number to the text its picture was drawn with. A later line for the same number
    // replaces the earlier one.
    std::map<size_t, std::string> drawn;
    // Reads the lines directly and not through TableRows, because empty lines are allowed in this
    // file. Inside this loop the name row means the line of the file and hides the pointer to the
    // translations above.
    for (const table_text::Row& row : table_text::Lines(*text)) {
        if (row.carriageReturn) report.Add(file, row.number, kCarriageReturn);
        const std::string& line = row.text;
        if (line.empty() || line.starts_with('#')) continue;
        const size_t tab = line.find('\t');
        // Without a tab the whole line becomes the number here, which is why the test below asks
        // for the tab as well: a line with just "4" has a good digit but no text.
        const std::string number = line.substr(0, tab);
        const bool digit = number.size() == 1 && number[0] >= '1' && number[0] <= '9';
        if (tab == std::string::npos || !digit) {
            report.Add(file, row.number, "is not \"language number<TAB>text\"");
            continue;
        }
        // The character becomes its value, '4' gives 4, which is the key the loop over the
        // languages looks up.
        drawn[static_cast<size_t>(number[0] - '0')] = line.substr(tab + 1);
    }
    for (size_t l = 1; l <= kLanguages; ++l) {
        const std::string picture = "images/result-title-" + std::to_string(l) + ".png";
        const auto it = drawn.find(l);
        if (it == drawn.end()) {
            report.Add(file, 0, "does not say what " + picture + " shows" + redraw);
            continue;
        }
        // The recorded text stands for what the picture shows, since the letters in the picture
        // cannot be read here. A translation changed after the drawing makes the two differ.
        if (row && row->stringKey[l - 1] != it->second) {
            report.Add(picture, 0,
                       "shows " + Quoted(it->second) + " but translations.tsv now says " +
                           Quoted(row->stringKey[l - 1]) + " (" + kColumnNames[l - 1] + ")" +
                           redraw);
        }
        // Tests the text that was drawn, even when it no longer matches the table. It stops at the
        // first character outside the language's ranges, so a title gives at most one such report.
        for (const char32_t c : utf8::Decode(it->second)) {
            if (c == 0x200C || c == 0x200D || DrawnFor(c, l)) continue;
            report.Add(picture, 0,
                       "its text " + Quoted(it->second) + " holds " + Hex(c) + ", which the " +
                           kColumnNames[l - 1] + " fonts do not draw");
            break;
        }
    }
    if (!row) {
        report.Add("translations.tsv", 0,
                   "has no key \"Correct answers\", the results screen's title");
    }
}

// ---- Distractors ----------------------------------------------------------------------------

void CheckDistractors(const fs::path& assets, const GameContent& content,
                      const Catalogue& catalogue, Report& report) {
    // Reads the file itself only to report that it is missing or starts with a byte order mark;
    // the pieces come from the loaded content. First each piece is checked for itself, then each
    // word of the catalogue is tested for having enough letters to stand beside its own.
    const std::string file = "distractors.txt";
    const auto text = ReadContentFile(
        assets, file, "missing; the letter quiz would have no distractor letters", report);
    if (!text) return;
    // The game's loader drops the line feeds that close the file; the rest is split at commas.
    const std::string& data = content.dummy.data;
    const std::vector<std::string> pieces = SplitKeepingEmpty(data, ',');
    std::map<std::string, size_t> firstPiece;
    std::vector<std::string> letters;  // the first character of every piece, as the quiz keeps them
    // The line on which the current piece begins. Pieces should share one line, but when a line
    // break slips in, the count moves on and later reports still point to the right place.
    size_t line = 1;
    for (size_t p = 0; p < pieces.size(); ++p) {
        const std::string& piece = pieces[p];
        const std::string which = "piece " + std::to_string(p + 1);
        const auto chars = utf8::DecodeValid(piece);
        // The tests form a chain, so a piece gets the first message that fits. A line break comes
        // first because it also makes the piece longer than one character, and that message would
        // hide the cause.
        if (piece.find_first_of("\r\n") != std::string::npos) {
            report.Add(file, line,
                       which + " holds a line break; separate the pieces by commas only");
        } else if (piece.empty()) {
            report.Add(file, line, which + " is empty");
        } else if (!chars) {
            report.Add(file, line, which + " is not valid UTF-8");
        } else if (chars->size() != 1 || !hangul::IsSyllable(chars->front())) {
            report.Add(file, line, which + " " + Quoted(piece) + " is not one Hangul syllable");
        }
        // Repetition is tested apart from the chain, so a faulty piece that stands twice is
        // reported for both reasons. Empty pieces are left out, as each has its own message.
        if (!piece.empty()) {
            if (auto [it, fresh] = firstPiece.emplace(piece, p + 1); !fresh) {
                report.Add(
                    file, line,
                    which + " " + Quoted(piece) + " repeats piece " + std::to_string(it->second));
            }
        }
        // Pieces that are empty or do not decode give no letter, so letters can be shorter than
        // pieces and its index is not the piece number.
        if (chars && !chars->empty()) letters.push_back(utf8::FirstCharacter(piece));
        line += static_cast<size_t>(std::count(piece.begin(), piece.end(), '\n'));
    }
    if (pieces.size() < kMinDistractors) {
        report.Add(file, 0,
                   "only " + std::to_string(pieces.size()) +
                       " pieces; the letter quiz needs at least " +
                       std::to_string(kMinDistractors));
    }
    // The quiz offers beside an answer only the letters that neither are one of its letters nor
    // sound like one (개 beside 게). Which letters each answer letter rules out is worked out
    // once per letter: the words share most of their letters.
    std::map<std::string, std::vector<bool>> ruledOut;
    // For each word the letters its characters rule out are marked, and those left over are
    // counted. If an answer has two characters, of which one rules out letters 0 and 2 of five and
    // the other letter 2, then letters 1, 3 and 4 remain and usable is 3.
    for (const WordUse& word : catalogue.words) {
        const std::vector<std::string> answer = utf8::Characters(word.korean);
        if (answer.empty() || answer.size() > kLetterButtons) continue;  // reported with the form
        std::vector<bool> out(letters.size(), false);
        for (const std::string& own : answer) {
            // try_emplace makes an empty list only for a character not met before, and fresh says
            // that it still has to be filled. Later words with that character take the finished
            // list.
            auto [it, fresh] = ruledOut.try_emplace(own);
            if (fresh) {
                it->second.resize(letters.size());
                for (size_t d = 0; d < letters.size(); ++d)
                    it->second[d] = letters[d] == own || AreLetterTwins(own, letters[d]);
            }
            // Adds up the marks of the answer's characters: a letter ruled out by one of them
            // stays out. Both lists have one place for each entry of letters, so d means the same
            // letter in both.
            for (size_t d = 0; d < letters.size(); ++d) out[d] = out[d] || it->second[d];
        }
        const size_t usable = static_cast<size_t>(std::count(out.begin(), out.end(), false));
        // The answer takes some of the buttons and distractors fill the rest. The subtraction
        // cannot go below zero, because answers longer than kLetterButtons were skipped above.
        if (usable >= kLetterButtons - answer.size()) continue;
        report.Add(word.file, word.line,
                   "distractors.txt has only " + std::to_string(usable) +
                       " letters that are neither letters of " + Quoted(word.korean) +
                       " nor sound like one; its letter quiz needs " +
                       std::to_string(kLetterButtons - answer.size()));
    }
}

// ---- Mini game ------------------------------------------------------------------------------

void CheckMiniGame(const fs::path& assets, const GameContent& content, Catalogue& catalogue,
                   const EmojiFont* font, ContentSummary& summary, Report& report) {
    // Checks the rows and fills the mini game's part of the catalogue. The words have to be added
    // before CheckPictures and CheckClips run, because those look up their pictures and
    // recordings.
    const std::string file = "minigame.txt";
    const auto text =
        ReadContentFile(assets, file, "missing; the mini game would have no items", report);
    if (!text) return;
    std::set<std::string> words;
    size_t item = 0;  // the item index the game's loader gives the line
    for (const auto& [number, line] : TableRows(*text, file, report)) {
        const auto entry = table_text::EntryOf(line);
        if (!entry) {
            report.Add(file, number,
                       "has no tab between the word and its picture; the game skips it");
            continue;
        }
        const std::string& word = entry->key;
        const std::string& emoji = entry->value;
        if (word.empty()) report.Add(file, number, "the word is empty");
        // A word that does not decode has no length to compare; it is reported further down.
        if (const auto chars = utf8::DecodeValid(word); chars && chars->size() > kMaxWordChars) {
            report.Add(file, number,
                       "the word has " + std::to_string(chars->size()) + " characters; at most " +
                           std::to_string(kMaxWordChars) + " fit where it is shown");
        }
        if (word.find(',') != std::string::npos) {
            report.Add(
                file, number,
                "the word " + Quoted(word) +
                    " holds a comma; the game joins the words with commas, so every later item "
                    "would take the wrong word");
        }
        if (const auto chars = utf8::DecodeValid(word); !chars) {
            // Text that does not decode is excluded first, then the empty word, so that front()
            // and back() are called only when there is a character.
            report.Add(file, number, "the word is not valid UTF-8");
        } else if (!chars->empty() && (IsBlank(chars->front()) || IsBlank(chars->back()))) {
            report.Add(file, number,
                       "the word " + Quoted(word) + " has a leading or trailing space");
        }
        if (emoji.empty()) report.Add(file, number, "the picture of " + Quoted(word) + " is empty");
        if (emoji.find('\t') != std::string::npos) {
            report.Add(file, number,
                       "has more than one tab; the picture would hold the rest of the line");
        }
        if (!word.empty()) {
            // The clips go by item index and not by line number. The size is tested first, because
            // the list may be shorter than the file has items.
            const bool loaded =
                item < content.mini.audioClips.size() && content.mini.audioClips[item];
            if (!loaded) {
                report.Add(file, number, "no recording words/" + word + ".ogg");
            }
            // The set counts different words for the summary, while the catalogue keeps one entry
            // for each line, so a problem is reported wherever the word stands.
            words.insert(word);
            catalogue.miniWords.push_back({word, file, number, ""});
        }
        if (!emoji.empty()) catalogue.miniPictures.push_back(emoji);
        CheckPictureText(emoji, font, file, number, report);
        // Counts rows with an empty word or picture too, because the index has to move for each
        // row that has a tab.
        ++item;
    }
    summary.miniItems = item;
    // With "cat" on three lines and "dog" on one, miniItems is 4 and miniWords is 2.
    summary.miniWords = words.size();
    if (item < kMinMiniItems) {
        report.Add(file, 0,
                   "only " + std::to_string(item) +
                       " items; a game of 20 questions of four pictures needs at least " +
                       std::to_string(kMinMiniItems));
    }
    if (words.size() < kMinMiniWords) {
        report.Add(file, 0,
                   "only " + std::to_string(words.size()) +
                       " different words; four different words a question need at least " +
                       std::to_string(kMinMiniWords));
    }
}

// ---- Recordings and sounds ------------------------------------------------------------------

void CheckClips(const fs::path& assets, const GameContent& content, const Catalogue& catalogue,
                ContentSummary& summary, Report& report) {
    // Looks at the sounds first, then at the clips the loader holds, and last at the recordings
    // that belong to the catalogue's words. The play time is the test for a usable file: zero or
    // less means that the headers gave none.
    std::error_code ec;
    if (!fs::is_directory(assets / "sounds", ec)) {
        report.Add("sounds", 0, "missing; the game would have no music and no effects");
    } else {
        for (const HubSound& sound : kHubSounds) {
            // A single sound is looked up under its exact name, while for a group one file whose
            // name starts that way is enough. An entry marked as both has to satisfy both tests.
            if (sound.single && !content.Sound(sound.file)) {
                report.Add(std::string("sounds/") + sound.file + ".ogg", 0,
                           "missing; the hub plays it");
            }
            if (sound.group && content.Sounds(sound.file).empty()) {
                report.Add(std::string("sounds/") + sound.file + "*.ogg", 0,
                           "none; the hub plays one of them at random and needs at least one");
            }
        }
        for (const auto& [name, clips] : content.sounds) summary.sounds += clips.size();
    }

    // Every file the loader read must be a playable recording; so must the mini game's own.
    std::set<std::string> checked;
    // The paths are remembered as strings so that the loop over the words below can leave out the
    // files tested here.
    for (const auto& [path, clip] : content.clips) {
        checked.insert(path);
        if (clip->Length() <= 0.0f) {
            // Clips are kept under their full path; the report names them from the content folder
            // on, with forward slashes on each platform.
            report.Add(fs::path(path).lexically_relative(assets).generic_string(), 0,
                       "is not a playable Ogg Vorbis file (no play time in its headers)");
        }
    }
    // A set, because a form may stand in several sections and in the mini game but has one
    // recording. It is thus counted once in wordClips.
    std::set<std::string> forms;
    for (const auto* list : {&catalogue.words, &catalogue.miniWords}) {
        for (const WordUse& word : *list) forms.insert(word.korean);
    }
    for (const std::string& form : forms) {
        const fs::path path = assets / "words" / (form + ".ogg");
        // A recording that does not exist was reported at the word's own line by the checker that
        // read it.
        if (!fs::is_regular_file(path, ec)) continue;
        ++summary.wordClips;
        // The loader's clips are known by their length already. The header of a file is read here
        // only when the loader did not take that file.
        if (!checked.count(path.string()) && audio::OggLengthSeconds(path) <= 0.0f) {
            report.Add("words/" + form + ".ogg", 0,
                       "is not a playable Ogg Vorbis file (no play time in its headers)");
        }
    }
}

// The length and loudness of every word clip the game loads, from the list the clip maker
// writes (reading them from the clips themselves would cost a decode each).
void CheckClipList(const fs::path& assets, const GameContent& content, Report& report) {
    // Reads the list into a map first, then goes through the loaded clips and compares each with
    // its entry. Lines in the list for clips that are not loaded do no harm.
    const std::string file = "words/clips.tsv";
    const auto text = storage::ReadTextFile(assets / file);
    if (!text) {
        report.Add(file, 0,
                   "missing; make the clips with tools/make-pronunciations, which lists their "
                   "length and loudness there");
        return;
    }
    struct Listed {
        double seconds = 0;
        double rmsDb = 0;
        std::uintmax_t bytes = 0;
    };
    std::map<std::string, Listed> listed;
    for (const auto& [number, line] : TableRows(*text, file, report)) {
        // Lines that start with '#' are remarks, such as a heading.
        if (line.starts_with("#")) continue;
        const std::vector<std::string> columns = table_text::Columns(line);
        char* end = nullptr;
        Listed entry;
        // Each number has to fill its whole column. strtod stops at the first character it cannot
        // use: "0.8" ends at the terminator and passes, "0.8s" stops at the s and fails, and an
        // empty column leaves end at the start and fails. Once one column fails, the later ones
        // are not read.
        bool read = columns.size() == 4;
        if (read) {
            entry.seconds = std::strtod(columns[1].c_str(), &end);
            read = end != columns[1].c_str() && *end == '\0';
        }
        if (read) {
            entry.rmsDb = std::strtod(columns[2].c_str(), &end);
            read = end != columns[2].c_str() && *end == '\0';
        }
        if (read) {
            entry.bytes = std::strtoull(columns[3].c_str(), &end, 10);
            read = end != columns[3].c_str() && *end == '\0';
        }
        if (!read) {
            report.Add(file, number, "is not \"clip, seconds, RMS dB, bytes\" split by tabs");
            continue;
        }
        // When a clip is listed twice the later line counts.
        listed[columns[0]] = entry;
    }
    const fs::path words = assets / "words";
    for (const auto& [path, clip] : content.clips) {
        const fs::path relative = fs::path(path).lexically_relative(words);
        // Clips from other folders are in the same map. Seen from words/, a sound has a path such
        // as ../sounds/a.ogg, and its first part tells it apart. No loudness is asked of those.
        if (relative.empty() || relative.begin()->string() == "..") continue;  // not a word
        // The list names a clip by its path below words/ without the extension: words/sub/a.ogg is
        // looked up as "sub/a". generic_string keeps the slash forward, as in the list.
        const std::string name = (relative.parent_path() / relative.stem()).generic_string();
        const std::string shown = "words/" + relative.generic_string();
        const auto found = listed.find(name);
        std::error_code ec;
        if (found == listed.end()) {
            report.Add(shown, 0,
                       "is not in words/clips.tsv; make it with tools/make-pronunciations");
            continue;
        }
        const Listed& entry = found->second;
        // The size shows whether the list still describes this file. If the size cannot be read,
        // file_size gives the largest number there is, which differs from the listed one and leads
        // to the same report. The figures of another recording would mean nothing, so the clip is
        // not tested further.
        if (fs::file_size(path, ec) != entry.bytes) {
            report.Add(shown, 0,
                       "changed after words/clips.tsv was made; run tools/make-pronunciations");
            continue;
        }
        // A clip listed at -17.5 dB is 2.5 away from -20 and is reported, while one at -21.9 is
        // 1.9 away and passes.
        if (std::abs(entry.rmsDb - kClipLoudnessDb) > kClipLoudnessSlackDb) {
            report.Add(shown, 0,
                       "is at " + Decimal(entry.rmsDb) + " dB RMS; every clip is at " +
                           Decimal(kClipLoudnessDb) + " dB, give or take " +
                           Decimal(kClipLoudnessSlackDb));
        }
        if (entry.seconds < kShortestClip || entry.seconds > kLongestClip) {
            report.Add(shown, 0,
                       "lasts " + Decimal(entry.seconds) + " s; a word clip lasts " +
                           Decimal(kShortestClip) + " to " + Decimal(kLongestClip) + " s");
        }
    }
}

// ---- Skins and figures ----------------------------------------------------------------------

void CheckSkins(const fs::path& assets, Catalogue& catalogue, Report& report) {
    // Checks the list of skins and leaves its length for the cats. If the file is missing or
    // cannot be parsed, skinCount stays empty and CheckCatSkins has nothing to compare, so one bad
    // file does not bring a report for each cat.
    const std::string file = "skins.json";
    const auto text = storage::ReadTextFile(assets / file);
    if (!text) {
        report.Add(file, 0, "missing; the cat house would offer one plain cat");
        return;
    }
    std::string why;
    const auto list = skins::ReadList(*text, &why);
    if (!list) {
        // The parser puts the line into its message. Taking it out first gives the report its
        // usual form, with the line behind the file name.
        const size_t line = TakeErrorLine(why);
        report.Add(file, line, "is " + why);
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const skins::Entry& skin = (*list)[i];
        const size_t line = skin.line;
        // Numbered from 0, because a cat's skin for this entry is named by the same number.
        const std::string which = "skin " + std::to_string(i);
        // An entry of another kind has no name or price to test, but it keeps its place, so the
        // numbers of the later skins do not move.
        if (!skin.isObject) {
            report.Add(file, line, which + " is not an object {\"name\", \"price\"}");
            continue;
        }
        const std::string& name = skin.name;
        if (name.empty()) report.Add(file, line, which + " has no name");
        const std::string named = which + (name.empty() ? "" : " (" + name + ")");
        // The price is optional and must be known to be there before the two comparisons below
        // read it.
        if (!skin.price) {
            report.Add(file, line, named + " has no whole-number price");
        } else if (i == 0 && *skin.price != 0) {
            report.Add(file, line,
                       named + " costs " + std::to_string(*skin.price) +
                           "; the first skin is the one every player starts with and costs 0");
        } else if (i > 0 && *skin.price <= 0) {
            report.Add(file, line,
                       named + " costs " + std::to_string(*skin.price) +
                           "; every skin after the first costs at least 1 gold fish");
        }
    }
    if (list->size() < kMinSkins) {
        report.Add(file, 0,
                   "only " + std::to_string(list->size()) +
                       " skins; the cat house needs at least " + std::to_string(kMinSkins));
    }
    // Counts faulty entries as well, since skins belong to their entries by position.
    catalogue.skinCount = list->size();
}

// The quiz moves on only at these two events of its board.
const char* const kOpenings[] = {"Start", "Start_P"};
// Together with the openings and the quiet ones these make 11 names, and CheckBoard asks for each
// with two suffixes, so it looks for 22 animations on a board.
const char* const kClosings[] = {"End_O",   "End_X",   "End_TimeOver",
                                 "End_O_P", "End_X_P", "End_TimeOver_P"};
// These must raise neither of the two events, or the quiz would move on while it should wait.
const char* const kQuiet[] = {"Idle_Empty", "Idle_Empty_P", "Med_P"};

// Whether the animation raises the event at its very end (and nowhere else).
bool RaisesAtTheEnd(const FigureAnimation& animation, const FigureEventData* event) {
    // Looks at each time the event is raised. Times within a thousandth of a second of the end
    // count as the end, because floating-point times may not match exactly: with a duration of 2,
    // an event at 1.9995 is accepted. One at 1.5 makes the result false even if another follows at
    // 2.
    bool atEnd = false;
    for (const auto& [time, raised] : animation.events) {
        if (raised != event) continue;
        if (time < animation.duration - 1e-3f) return false;
        atEnd = true;
    }
    return atEnd;
}

// Accepts a null event, as FindEvent gives for a name the board does not have, and answers false.
// Events are compared by address, so the event and the animation must come from the same figure.
bool Raises(const FigureAnimation& animation, const FigureEventData* event) {
    return event && std::any_of(animation.events.begin(), animation.events.end(),
                                [&](const auto& e) { return e.second == event; });
}

// One board per section, "board-<section>", playable in both modes with the romanization
// shown or hidden, with a skin for every Korean form of the section.
void CheckBoard(const FigureAsset& board, const std::string& file,
                const std::vector<const WordUse*>& words, const GameContent& content,
                Report& report) {
    // First tests the animations that drive the quiz, then the skin of each word. The words passed
    // in should be those of the board's own section; problems with them are reported at the word's
    // line and not at the board.
    const FigureEventData* startComplete = board.FindEvent("Start_Complete");
    const FigureEventData* endComplete = board.FindEvent("End_Complete");
    // One test for both kinds. Given an event, the animation has to raise it at its end; given
    // null, it must raise neither of the two that move the quiz on. The name passed beside the
    // event is used in the message.
    auto check = [&](const std::string& name, const FigureEventData* event, const char* eventName) {
        const FigureAnimation* animation = board.FindAnimation(name);
        if (!animation) {
            report.Add(file, 0, "has no animation " + Quoted(name) + "; the quiz plays it");
        } else if (event && !RaisesAtTheEnd(*animation, event)) {
            report.Add(file, 0,
                       "animation " + Quoted(name) + " does not raise " + Quoted(eventName) +
                           " at its end; the quiz would stop there");
        } else if (!event &&
                   (Raises(*animation, startComplete) || Raises(*animation, endComplete))) {
            report.Add(file, 0,
                       "animation " + Quoted(name) +
                           " raises Start_Complete or End_Complete; the quiz would skip ahead");
        }
    };
    for (const char* suffix : {"", "_H"}) {
        for (const char* base : kOpenings)
            check(std::string(base) + suffix, startComplete, "Start_Complete");
        for (const char* base : kClosings)
            check(std::string(base) + suffix, endComplete, "End_Complete");
        for (const char* base : kQuiet) check(std::string(base) + suffix, nullptr, "");
    }
    for (const WordUse* word : words) {
        const FigureSkin* skin = board.FindSkin(word->korean);
        if (!skin) {
            report.Add(word->file, word->line,
                       "the board " + file + " has no skin " + Quoted(word->korean) +
                           "; the quiz could not show this word (run tools/make-board-figures)");
            continue;
        }
        // The quiz shows the word's picture on the board; it must be the one the study lists
        // show (an emoji, or a box in the swatch's colour).
        const std::string picture = content.Picture(word->section, word->korean);
        // When the word has no picture, or the skin sets no part called "picture", there is
        // nothing to compare. The test also allows front() below, which needs a text that is not
        // empty.
        const auto shown = skin->sprites.find("picture");
        if (picture.empty() || shown == skin->sprites.end()) continue;
        const Sprite& sprite = shown->second;
        // A swatch has to be a rounded box filled with the very colour it names, an emoji has to
        // be the same text. A swatch that cannot be parsed matches nothing; the test for it stands
        // before the value is read.
        const bool same = picture.front() == '#'
                              ? sprite.kind == Sprite::Kind::RoundBox && SwatchColor(picture) &&
                                    sprite.fill == *SwatchColor(picture)
                              : sprite.kind == Sprite::Kind::Emoji && sprite.source == picture;
        if (!same) {
            report.Add(word->file, word->line,
                       "the board " + file + " shows " + Quoted(word->korean) +
                           " with another picture than pictures.tsv gives (" + picture +
                           "); run tools/make-board-figures");
        }
    }
}

}  // namespace

// What the game's own figures must offer: the animations it plays and, for each, the events it
// waits for. An empty event list asks only that the animation exists. The last value, where it is
// true, asks for a skin for each cat in skins.json. The list is built at the first call and stays,
// so the reference can be kept.
const std::vector<FigureNeeds>& NeededFigures() {
    static const std::vector<FigureNeeds> needs = {
        {"studio.json",
         {{"Idle", {"Idle_End"}},
          {"Idle2", {}},
          {"Button_Push", {"Button_Sound", "Button_End"}},
          {"Speak", {"Speak_Sound", "Speak_End"}},
          {"Correct", {"Correct_Sound", "Correct_End"}},
          {"Wrong", {"Wrong_End"}},
          {"Good+1", {"Good_Sound", "Good_End"}},
          {"Good+3", {"Good_Sound", "Good_End"}},
          {"Good+5", {"Good_Sound", "Good_End"}},
          {"Bad", {"Bad_End"}}},
         true},
        {"marker.json", {{"O", {}}, {"X", {}}, {"TimeOver", {}}, {"Nothing", {}}}},
        {"lives.json",
         {{"3P_Loop", {}},
          {"2P_Loop", {}},
          {"1P_Loop", {}},
          {"3P_Minus", {"3P_End"}},
          {"2P_Minus", {"2P_End"}},
          {"1P_Minus", {"1P_End"}},
          {"0P", {}}}},
        {"radio.json", {{"Idle", {}}, {"Activation", {}}}},
        {"pawlet.json",
         {{"Action", {"Action_Sound", "Action_End"}},
          {"Correct", {"Correct_Sound"}},
          {"Wrong", {"Wrong_Sound"}},
          {"Idle", {}}},
         true},
    };
    return needs;
}

// Names to be found in icons.json. An icon the game starts to show has to be added here, or its
// absence goes unnoticed by CheckIcons.
const std::vector<const char*>& NeededIcons() {
    static const std::vector<const char*> needs = {
        // Moving between screens.
        "back", "next", "top", "close", "home", "replay", "play",
        // Sound, settings and the two modes.
        "sound", "music", "settings", "headphones", "mode-word", "mode-letter",
        // Rewards and the shop.
        "lock", "fish-silver", "fish-gold", "shop", "cart", "trophy", "gift", "video", "book",
        "clock",
        // Marks and decoration.
        "mark-right", "mark-wrong", "cross", "paw"};
    return needs;
}

namespace {

// Parses the file with the game's own reader, so a file that passes here is one the game can read.
// After a parse error the names are not tested, as each would be reported missing.
void CheckIcons(const fs::path& assets, Report& report) {
    const std::string file = "icons.json";
    const auto text = storage::ReadTextFile(assets / file);
    if (!text) {
        report.Add(file, 0, "missing; the buttons would show no icons (run tools/make-icon-set)");
        return;
    }
    std::string why;
    const auto icons = ParseIconSet(*text, &why);
    if (!icons) {
        const size_t line = TakeErrorLine(why);
        report.Add(file, line, "the game cannot read this icon file: " + why);
        return;
    }
    for (const char* name : NeededIcons()) {
        if (!icons->Find(name)) {
            report.Add(file, 0, "has no icon " + Quoted(name) + ", which the game shows");
        }
    }
}

// Skins are named by their number in skins.json, "0" for the first. The missing ones are gathered
// into one report: with four skins listed and a cat that has "0" and "2", it names "1" and "3".
void CheckCatSkins(const std::string& file, const FigureAsset& figure, const Catalogue& catalogue,
                   Report& report) {
    if (!catalogue.skinCount) return;
    std::string missing;
    for (size_t s = 0; s < *catalogue.skinCount; ++s) {
        if (!figure.FindSkin(std::to_string(s)))
            missing += (missing.empty() ? "" : ", ") + Quoted(std::to_string(s));
    }
    // Something can be missing only when the list has at least one skin, so the count minus one in
    // the message does not fall below zero.
    if (!missing.empty()) {
        report.Add(file, 0,
                   "has no skin " + missing + "; skins.json lists " +
                       std::to_string(*catalogue.skinCount) + " skins, named \"0\" to \"" +
                       std::to_string(*catalogue.skinCount - 1) + "\" on every cat");
    }
}

// Less strict than CheckBoard: an event may be raised at any time in the animation, and it is
// found by its name. Animations the figure has beyond the listed ones are left alone.
void CheckFigureNeeds(const std::string& file, const FigureAsset& figure, const FigureNeeds& needs,
                      const Catalogue& catalogue, Report& report) {
    for (const auto& [name, events] : needs.animations) {
        const FigureAnimation* animation = figure.FindAnimation(name);
        if (!animation) {
            report.Add(file, 0, "has no animation " + Quoted(name) + ", which the game plays");
            continue;
        }
        for (const char* event : events) {
            const bool raised = std::any_of(animation->events.begin(), animation->events.end(),
                                            [&](const auto& e) { return e.second->name == event; });
            if (!raised) {
                report.Add(file, 0,
                           "animation " + Quoted(name) + " never raises " + Quoted(event) +
                               "; the game waits for it there");
            }
        }
    }
    if (needs.catSkins) CheckCatSkins(file, figure, catalogue, report);
}

// Reads each figure file once and checks it for itself, then uses the parsed figures to find the
// board of each section. It needs the words and sections from CheckSections and the skin count
// from CheckSkins.
void CheckFigures(const fs::path& assets, const GameContent& content, const Catalogue& catalogue,
                  Report& report) {
    std::map<std::string, std::pair<std::unique_ptr<FigureAsset>, std::string>> byName;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(assets / "figures", ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // When two files give the same figure name, the first in this order stays in both maps, so the
    // outcome does not depend on how the folder is listed.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::string> fileOfName;
    // The needed files that could be parsed. One that is there but unreadable is missing from it,
    // so it is reported by its error and again as missing.
    std::set<std::string> seen;
    bool sawCat = false;
    for (const auto& path : files) {
        const std::string file = "figures/" + path.filename().string();
        const auto text = storage::ReadTextFile(path);
        if (!text) {
            report.Add(file, 0, "cannot be read");
            continue;
        }
        std::string why;
        auto figure = ParseFigureAsset(*text, &why);
        if (!figure) {
            const size_t line = TakeErrorLine(why);
            report.Add(file, line, "the game cannot read this figure: " + why);
            continue;
        }
        // A picture part names a file of the assets folder; the game refuses any other.
        auto inside = [&](const Sprite& sprite, const std::string& part) {
            // Only an image part has a path as its source; for an emoji the source is the emoji
            // itself. Both the figure's own parts and those its skins put in their place go
            // through this test.
            if (sprite.kind == Sprite::Kind::Image &&
                !storage::InsideFolder(assets, sprite.source)) {
                report.Add(file, 0,
                           "the picture " + Quoted(sprite.source) + " of part " + Quoted(part) +
                               " is not a file inside the assets folder; the game shows nothing");
            }
        };
        for (const FigurePart& part : figure->parts) inside(part.sprite, part.name);
        for (const FigureSkin& skin : figure->skins) {
            for (const auto& [part, sprite] : skin.sprites) inside(sprite, part);
        }
        if (auto [it, fresh] = fileOfName.emplace(figure->name, file); !fresh) {
            report.Add(file, 0,
                       "the figure name " + Quoted(figure->name) + " is also used by " +
                           it->second + "; the game keeps only one of them");
        }
        for (const FigureNeeds& needs : NeededFigures()) {
            // Needs are found by file name, while boards and the cat are looked up by the name
            // written inside the figure.
            if (path.filename() != needs.file) continue;
            seen.insert(needs.file);
            CheckFigureNeeds(file, *figure, needs, catalogue, report);
        }
        if (path.filename() == "cat.json") {
            sawCat = true;
            // The cat is tested here and not through NeededFigures, because the game asks for it
            // by its inner name and it has no list of needed animations.
            if (figure->name != "cat") {
                report.Add(file, 0,
                           "the figure is named " + Quoted(figure->name) +
                               "; the game looks the cat up as \"cat\"");
            }
            CheckCatSkins(file, *figure, catalogue, report);
        }
        // The name is copied before the figure is moved into the map, which owns it from then on.
        // The figure pointer must not be used after the next line.
        const std::string name = figure->name;
        byName.emplace(name, std::make_pair(std::move(figure), file));
    }
    if (!sawCat) report.Add("figures/cat.json", 0, "missing");
    for (const FigureNeeds& needs : NeededFigures()) {
        if (!seen.count(needs.file)) report.Add(std::string("figures/") + needs.file, 0, "missing");
    }
    for (size_t i = 0; i < catalogue.sectionNames.size(); ++i) {
        const std::string& section = catalogue.sectionNames[i];
        std::vector<const WordUse*> words;
        // Words are matched by file and not by section name, so that two sections with the same
        // name do not mix their words.
        for (const WordUse& word : catalogue.words) {
            if (i < catalogue.sectionFiles.size() && word.file == catalogue.sectionFiles[i])
                words.push_back(&word);
        }
        // The section Food needs a figure named "board-Food". Without it there is one report for
        // the section, in place of one for each of its words.
        const auto it = byName.find("board-" + section);
        if (it == byName.end()) {
            report.Add(i < catalogue.sectionFiles.size() ? catalogue.sectionFiles[i] : section, 0,
                       "has no quiz board (a figure named " + Quoted("board-" + section) +
                           "); run tools/make-board-figures");
            continue;
        }
        CheckBoard(*it->second.first, it->second.second, words, content, report);
    }
}

// ---- Pictures in files -------------------------------------------------------------------------

// The game reads a picture's size from its header and refuses one over the bound; so does this.
void CheckImages(const fs::path& assets, Report& report) {
    // Goes through each PNG in the folder, whether or not CheckDrawnPictures expects it, so a
    // picture added for a figure is tested as well.
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(assets / "images", ec)) {
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string file = "images/" + path.filename().string();
        std::string why;
        // The bound is passed to the reader, so an oversized file ends here. The reason comes from
        // the reader, with a general text for the case that it gives none.
        const auto bytes = storage::ReadFile(path, image::kMaxFileBytes, &why);
        if (!bytes) {
            report.Add(file, 0, why.empty() ? std::string("cannot be read") : why);
            continue;
        }
        const auto size = image::PngSize(*bytes);
        // The order of the two tests matters: the size can be judged only once it is known, and an
        // empty refusal means that the game takes the picture.
        if (!size) {
            report.Add(file, 0, "is not a PNG file");
        } else if (const std::string refusal = image::RefusalOfSize(*size); !refusal.empty()) {
            report.Add(file, 0, "the game refuses this picture: it " + refusal);
        }
    }
}

// Adds up the regular files in the folder and below it. If the folder cannot be opened the sum is
// 0.
std::uintmax_t FolderSize(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code ec;
    // Written as a plain loop because a range-based one would step with ++, which throws on an
    // error. increment puts the error into ec instead, and the walk ends with what was summed so
    // far.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Has its own error code so that one file whose size cannot be read is left out of the sum
        // without ending the walk.
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) {
            const auto size = it->file_size(sizeError);
            if (!sizeError) bytes += size;
        }
    }
    return bytes;
}

}  // namespace

// The entry point. An empty result means that no checker had anything to report. The summary is
// optional: the totals go into a local one that is copied out at each return, so the caller gets
// what was counted even when the check ends early.
std::vector<std::string> CheckContent(const fs::path& assets, ContentSummary* summary) {
    Report report;
    ContentSummary local;
    std::error_code ec;
    // Without a folder the loader and the checkers would only repeat this one fault, so the check
    // stops with a single line.
    if (!fs::is_directory(assets, ec)) {
        report.Add(assets.string(), 0, "is not a content folder");
        if (summary) *summary = local;
        return report.lines;
    }
    local.bytes = FolderSize(assets);

    // Declared before the content and therefore destroyed after it, so the backend outlives the
    // clips that the content holds.
    SilentAudioBackend audio;
    GameContent content;
    std::string error;
    // Stops here when the loader fails, because the checkers below compare the files with what was
    // loaded and would have nothing to go by.
    if (!LoadContent(assets, audio, content, &error)) {
        report.Add("sections", 0, "no section files (NN-Name.txt); the game cannot start");
        if (summary) *summary = local;
        return report.lines;
    }
    for (const std::string& problem : content.problems) {
        static constexpr std::string_view kUnreadable = "cannot read ";
        // Only the loader's reading failures are passed on. For the folder /a, "cannot read
        // /a/sections/01-X.txt" becomes "sections/01-X.txt: cannot be read": the prefix is cut off
        // and the path is taken relative to the folder.
        if (problem.starts_with(kUnreadable)) {
            report.Add(fs::path(problem.substr(kUnreadable.size()))
                           .lexically_relative(assets)
                           .generic_string(),
                       0, "cannot be read");
        }
    }

    Catalogue catalogue;
    std::string fontError;
    const std::unique_ptr<EmojiFont> font = EmojiFont::Open(&fontError);
    // Reported once here. The checkers then get a null pointer and leave out the glyph test, while
    // their other tests still run.
    if (!font) report.Add("pictures.tsv", 0, fontError);
    // The first two calls have to stay in front, since they fill the catalogue, and CheckSkins has
    // to stay before CheckFigures. The order is also the order of the report.
    CheckSections(assets, content, catalogue, local, report);
    CheckMiniGame(assets, content, catalogue, font.get(), local, report);
    CheckPictures(assets, content, catalogue, font.get(), report);
    CheckClips(assets, content, catalogue, local, report);
    CheckClipList(assets, content, report);
    CheckTranslations(assets, content, catalogue, report);
    CheckDistractors(assets, content, catalogue, report);
    CheckSkins(assets, catalogue, report);
    CheckFigures(assets, content, catalogue, report);
    CheckIcons(assets, report);
    CheckDrawnPictures(assets, content, report);
    CheckImages(assets, report);

    // A set of the different pictures: an emoji used in the mini game and by two words counts
    // once. Words without a picture add nothing.
    std::set<std::string> pictures(catalogue.miniPictures.begin(), catalogue.miniPictures.end());
    for (const WordUse& word : catalogue.words) {
        if (const std::string picture = content.Picture(word.section, word.korean);
            !picture.empty())
            pictures.insert(picture);
    }
    local.pictures = pictures.size();
    if (summary) *summary = local;
    return report.lines;
}

}  // namespace ww
