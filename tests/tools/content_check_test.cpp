/*
 * Tests the content checker on a small assets folder built in memory. Content starts out keeping
 * the rules; a test changes something in it, and its Check method writes the folder to disk and
 * returns the checker's lines. The parameterized test runs a table of such changes and looks for a
 * line that names the expected place and reason. Expected line numbers follow from the order in
 * which the fixture builds its lists, so a change to that order moves them. A few tests outside
 * the table cover content that must pass and folders without sections.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/HubSounds.h"
#include "platform/Storage.h"
#include "platform/Utf8.h"
#include "support/TestEnv.h"
#include "tools/ContentCheck.h"

namespace ww {
namespace {

namespace fs = std::filesystem;

// The Hangul syllable with initial and vowel number i (no final consonant), as UTF-8.
std::string Syllable(int i) {
    // Each pair of initial and vowel owns 28 code points in a row, one for each possible final, so
    // a step of 28 changes only the pair: 0 gives 가 (U+AC00), 1 gives 개 (U+AC1C), 5 gives 게
    // (U+AC8C). The block holds 19 x 21 = 399 pairs, so i must stay below 399.
    return utf8::Encode(std::u32string(1, 0xAC00 + static_cast<char32_t>(i) * 28));
}

// A real Ogg Vorbis clip of the game: its length is read from its pages, which must hold.
std::string ARealClip() {
    return storage::ReadTextFile(std::string(WW_SOURCE_ASSETS) + "/sounds/confirm.ogg")
        .value_or("");
}

// Neighbouring words take these in turn, so the four words of a stage have four different
// pictures.
const char* const kPictures[4] = {"🐶", "🐱", "🐭", "🐹"};

// The head of a PNG file: its signature and a header chunk with the size.
std::string PngHead(std::uint32_t width, std::uint32_t height) {
    // Big-endian, as PNG stores its numbers: 600 becomes the bytes 00 00 02 58.
    auto be = [](std::uint32_t v) {
        std::string out;
        for (int i = 3; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    // The five bytes have their length given because they hold zeros, at which a plain C string
    // would end. The 13 is the length of the header's data; the five bytes after the size say 8
    // bits a channel with alpha and no interlacing, and the zeros at the end fill the checksum's
    // place.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + be(width) + be(height) +
           std::string("\x08\x06\0\0\0", 5) + be(0);
}
const char* const kInterfaceKeys[] = {"ACHIEVEMENT", "PREVIEW", "SEE ALL", "Romanization", "STORE",
                                      "No goldfish", "Use",     "HOUSE",   "TOUCH",        "Mini"};

// Puts the separator between items only, so the text has no line feed at its end; callers that
// want one add it.
std::string Join(const std::vector<std::string>& lines, const std::string& separator = "\n") {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? separator : "") + lines[i];
    return text;
}

// A small content folder that keeps every rule: 18 sections of 20 words with two-syllable
// forms, 80 distractors none of which is a letter of any form, 100 mini game items of 40
// words, 8 skins and a cat with 8 skins. A case changes it, writes it and checks it.
struct Content {
    struct Section {
        std::string file;
        std::vector<std::string> lines;
    };
    std::vector<Section> sections;
    // Keyed by form, or by "section/form" for a form that has another picture in that section.
    std::map<std::string, std::string> pictures;
    std::vector<std::string> translations;
    std::vector<std::string> distractors;
    std::vector<std::string> minigame;
    std::vector<std::string> skins;
    std::string cat;
    std::map<std::string, std::string> figures;  // file in figures/ -> text
    std::string icons;                           // icons.json; empty: none written
    std::vector<std::string> sounds;
    std::vector<std::string> recordings;            // Korean forms with a file in words/
    // An empty row leaves the clip out of the list while its file is still written.
    std::map<std::string, std::string> clipRows;    // a form's own row of words/clips.tsv
    bool clipList = true;                           // write words/clips.tsv
    std::map<std::string, std::string> extraFiles;  // path below the root -> text
    std::map<std::string, std::string> images;      // images/ file -> bytes

    // Eleven comma-separated fields: the form, its romanization and nine languages. The number in
    // each translation keeps the words apart: Word(9) holds "de9", which a case turns into "de8"
    // to make it clash with its neighbour.
    static std::string Word(int g) {
        return Syllable(g % 30) + Syllable(30 + g / 30) + ",roman,en" + std::to_string(g) + ",ja" +
               std::to_string(g) + ",hi" + std::to_string(g) + ",fa" + std::to_string(g) + ",zh" +
               std::to_string(g) + ",de" + std::to_string(g) + ",es" + std::to_string(g) + ",fr" +
               std::to_string(g) + ",pt" + std::to_string(g);
    }
    // The first syllable comes from pairs 0 to 29 and the second from 30 up, so no two numbers
    // share a form: 0 and 30 have the same first syllable but differ in the second. Each syllable
    // takes 3 bytes in UTF-8, so a form is 6 bytes long, which the cases rely on when they cut it
    // off with substr(6).
    static std::string Form(int g) { return Syllable(g % 30) + Syllable(30 + g / 30); }
    // Nine columns, the key and eight languages: Row("STORE") begins with "STORE", "STORE-ja",
    // "STORE-hi".
    static std::string Row(const std::string& key) {
        std::string row = key;
        for (const char* language : {"ja", "hi", "fa", "zh", "de", "es", "fr", "pt"}) {
            row += "\t" + key + "-" + language;
        }
        return row;
    }

    Content() {
        for (int s = 0; s < 18; ++s) {
            const std::string name = std::string("Topic") + static_cast<char>('A' + s);
            // The number is padded to two digits: s = 0 gives "01-TopicA.txt" and s = 17 gives
            // "18-TopicR.txt". The board files below take their number from these two characters.
            Section section{(s < 9 ? "0" : "") + std::to_string(s + 1) + "-" + name + ".txt", {}};
            for (int l = 0; l < 20; ++l) {
                const int g = s * 20 + l;
                section.lines.push_back(Word(g));
                pictures[Form(g)] = kPictures[l % 4];
                recordings.push_back(Form(g));
            }
            sections.push_back(section);
            translations.push_back(Row(name));
        }
        // The interface rows come after the section names, and the results title's row after them.
        // That row has to stay last, because two cases reach it through translations.back().
        for (const char* key : kInterfaceKeys) translations.push_back(Row(key));
        // The results screen's pictures, with the titles they were drawn from.
        translations.push_back(Row("Correct answers"));
        std::string titles = "# drawn\n1\tCorrect answers\n";
        // Numbers 2 to 9 go to the languages in the order of Row's columns, which makes Hindi 3
        // and German 6; result-title-N.png carries the same number.
        int number = 2;
        for (const char* language : {"ja", "hi", "fa", "zh", "de", "es", "fr", "pt"}) {
            titles += std::to_string(number++) + "\tCorrect answers-" + language + "\n";
        }
        images["result-titles.tsv"] = titles;
        for (int g = 0; g <= 3; ++g) {
            images["stars-" + std::to_string(g) + ".png"] = PngHead(600, 200);
            images["stars-" + std::to_string(g) + "-rtl.png"] = PngHead(600, 200);
        }
        for (int l = 1; l <= 9; ++l)
            images["result-title-" + std::to_string(l) + ".png"] = PngHead(760, 150);
        for (int n = 0; n <= 8; ++n) {
            images["result-count-" + std::to_string(n) + ".png"] = PngHead(420, 220);
            images["result-count-fa-" + std::to_string(n) + ".png"] = PngHead(420, 220);
        }
        // The clean forms use pairs 0 to 41, so letters from 200 up are never part of one.
        for (int d = 0; d < 80; ++d) distractors.push_back(Syllable(200 + d));
        // Both cycles fit together: 40 is a multiple of 4, so a word keeps the same picture at
        // each return, the one it has in `pictures`. The 40 words come from the first two sections
        // and are thus already recorded.
        for (int i = 0; i < 100; ++i) minigame.push_back(Form(i % 40) + "\t" + kPictures[i % 4]);
        for (int k = 0; k < 8; ++k) {
            skins.push_back("{\"name\": \"Skin" + std::to_string(k) +
                            "\", \"price\": " + std::to_string(k) + "}");
        }
        // Every icon the screens show, each a dot.
        std::vector<std::string> iconList;
        // The names come from NeededIcons, so an icon added to that list is in the fixture without
        // a change here.
        for (const char* name : NeededIcons()) {
            iconList.push_back("{\"name\": \"" + std::string(name) +
                               "\", \"parts\": [{\"disc\": [50, 50, 20]}]}");
        }
        icons = "{\"stroke\": 9, \"icons\": [\n" + Join(iconList, ",\n") + "\n]}\n";
        std::vector<std::string> catSkins;
        for (int k = 0; k < 8; ++k) catSkins.push_back("{\"name\": \"" + std::to_string(k) + "\"}");
        cat = "{\"name\": \"cat\", \"skins\": [" + Join(catSkins, ", ") + "]}";
        // The other figures with every animation and event the game waits for.
        for (const FigureNeeds& needs : NeededFigures()) {
            std::string file = needs.file;
            std::vector<std::string> events, animations;
            for (const auto& [name, raised] : needs.animations) {
                std::vector<std::string> at;
                // Each awaited event is raised halfway through its animation, whose duration is 1,
                // and is also collected for the figure's own event list.
                for (const char* event : raised) {
                    events.push_back("\"" + std::string(event) + "\"");
                    at.push_back("{\"name\": \"" + std::string(event) + "\", \"time\": 0.5}");
                }
                animations.push_back("{\"name\": \"" + std::string(name) +
                                     "\", \"duration\": 1, \"events\": [" + Join(at, ", ") + "]}");
            }
            // Several animations may raise the same event; std::unique only drops neighbours, so
            // the names are sorted first.
            std::sort(events.begin(), events.end());
            events.erase(std::unique(events.begin(), events.end()), events.end());
            // The figure's name is the file name without the five characters of ".json".
            figures[file] =
                "{\"name\": \"" + file.substr(0, file.size() - 5) + "\", \"events\": [" +
                Join(events, ", ") + "], \"animations\": [" + Join(animations, ", ") + "]" +
                (needs.catSkins ? ", \"skins\": [" + Join(catSkins, ", ") + "]" : "") + "}";
        }
        // One file for each of the hub's sounds, one of each group.
        for (const HubSound& sound : kHubSounds)
            sounds.push_back(std::string(sound.file) + (sound.group ? "1" : ""));
        for (int s = 0; s < 18; ++s) {
            std::vector<std::string> forms;
            for (int l = 0; l < 20; ++l) forms.push_back(Form(s * 20 + l));
            // The first two characters of the section's file name give the board's number:
            // "03-TopicC.txt" gets board-03.json. Its skins are the section's forms, so a test
            // that changes a form and must stay clean has to rebuild the board.
            figures["board-" + sections[static_cast<size_t>(s)].file.substr(0, 2) + ".json"] =
                Board(std::string("Topic") + static_cast<char>('A' + s), forms);
        }
    }

    // A board as the quiz needs it: its 22 animations, each opening ending on Start_Complete
    // and each closing on End_Complete, one skin per form.
    static std::string Board(const std::string& section, const std::vector<std::string>& forms) {
        std::vector<std::string> animations;
        // Each name is made twice, plain and with "_H": 3 animations without an event, 2 openings
        // and 6 closings make 11, and 22 with the suffix.
        for (const char* suffix : {"", "_H"}) {
            for (const char* name : {"Idle_Empty", "Idle_Empty_P", "Med_P"})
                animations.push_back(Animation(std::string(name) + suffix, ""));
            for (const char* name : {"Start", "Start_P"})
                animations.push_back(Animation(std::string(name) + suffix, "Start_Complete"));
            for (const char* name :
                 {"End_O", "End_X", "End_TimeOver", "End_O_P", "End_X_P", "End_TimeOver_P"})
                animations.push_back(Animation(std::string(name) + suffix, "End_Complete"));
        }
        std::vector<std::string> skins;
        for (const std::string& form : forms) skins.push_back("{\"name\": \"" + form + "\"}");
        return "{\"name\": \"board-" + section +
               "\", \"events\": [\"Start_Complete\", \"End_Complete\"], \"skins\": [" +
               Join(skins, ", ") + "], \"animations\": [\n" + Join(animations, ",\n") + "]}";
    }
    // The duration and the event's time are both 1, so the event falls exactly on the end. An
    // empty event name gives an empty list.
    static std::string Animation(const std::string& name, const std::string& event) {
        return "{\"name\": \"" + name + "\", \"duration\": 1, \"events\": [" +
               (event.empty() ? "" : "{\"name\": \"" + event + "\", \"time\": 1}") + "]}";
    }

    // Writes the folder as <temp>/game/assets and checks it.
    std::vector<std::string> Check(const test::TempFolders& folders,
                                   ContentSummary* summary = nullptr) const {
        const fs::path root = folders.root / "game";
        const fs::path assets = root / "assets";
        // Starts from nothing, so files of an earlier call on the same folders cannot stay behind.
        fs::remove_all(root);
        for (const char* folder : {"sections", "words", "sounds", "figures"}) {
            fs::create_directories(assets / folder);
        }
        // Binary mode writes the bytes as given, which matters for the carriage return case and
        // the PNG heads. Parent folders are created on the way, so extra files may name new ones.
        auto write = [](const fs::path& path, const std::string& text) {
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << text;
        };
        for (const Section& section : sections)
            write(assets / "sections" / section.file, Join(section.lines));
        // The map is written in the order of its keys, so a form's line number does not follow
        // from its word number; cases about this file expect "pictures.tsv:" without a number.
        std::string pictureText;
        for (const auto& [korean, emoji] : pictures) pictureText += korean + "\t" + emoji + "\n";
        write(assets / "pictures.tsv", pictureText);
        write(assets / "translations.tsv", Join(translations) + "\n");
        write(assets / "distractors.txt", Join(distractors, ","));
        write(assets / "minigame.txt", Join(minigame) + "\n");
        // The opening bracket takes the first line, so skin k stands on line k + 2.
        write(assets / "skins.json", "[\n  " + Join(skins, ",\n  ") + "\n]\n");
        if (!cat.empty()) write(assets / "figures" / "cat.json", cat);
        if (!icons.empty()) write(assets / "icons.json", icons);
        for (const auto& [file, text] : figures) write(assets / "figures" / file, text);
        const std::string ogg = ARealClip();
        for (const std::string& sound : sounds) write(assets / "sounds" / (sound + ".ogg"), ogg);
        std::string clips = "# clip\tseconds\trms_db\tbytes\n";
        for (const std::string& korean : recordings) {
            write(assets / "words" / (korean + ".ogg"), ogg);
            // A form's own row takes the place of the standard one, which states 1.00 s, -20.00 dB
            // and the clip's true byte count. An own row with a wrong count, such as 9, is how a
            // clip changed after listing is imitated.
            const auto own = clipRows.find(korean);
            const std::string row = own != clipRows.end()
                                        ? own->second
                                        : korean + "\t1.00\t-20.00\t" + std::to_string(ogg.size());
            if (!row.empty()) clips += row + "\n";
        }
        if (clipList) write(assets / "words" / "clips.tsv", clips);
        for (const auto& [name, bytes] : images) write(assets / "images" / name, bytes);
        // These paths start above the assets folder, so they name "assets/" themselves. They are
        // written last and can replace a file the fixture wrote.
        for (const auto& [path, text] : extraFiles) write(root / path, text);
        return CheckContent(assets, summary);
    }
};

std::string Listed(const std::vector<std::string>& problems) {
    return problems.empty() ? "(none)" : "\n  " + Join(problems, "\n  ");
}

TEST(ContentCheck, CleanContentPassesAndIsCounted) {
    test::TempFolders folders;
    ContentSummary summary;
    const auto problems = Content().Check(folders, &summary);
    EXPECT_TRUE(problems.empty()) << Listed(problems);
    // 18 sections of 20 words make 360 words, and four to a stage make 90 stages. Pictures are
    // counted by kind: 360 forms share four emoji. The fixture writes one sound for each entry of
    // kHubSounds, so a longer table raises the 21.
    EXPECT_EQ(summary.sections, 18u);
    EXPECT_EQ(summary.stages, 90u);
    EXPECT_EQ(summary.words, 360u);
    EXPECT_EQ(summary.pictures, 4u);
    EXPECT_EQ(summary.wordClips, 360u);
    EXPECT_EQ(summary.sounds, 21u);
    EXPECT_EQ(summary.miniItems, 100u);
    EXPECT_EQ(summary.miniWords, 40u);
    EXPECT_GT(summary.bytes, 0u);
}

// The clip list's row of a form, with the size of the fixture's clips.
std::string ClipRow(int g, const std::string& seconds, const std::string& rmsDb) {
    // Only the length and the loudness are free; the true byte count keeps the row from being
    // taken for an outdated one.
    return Content::Form(g) + "\t" + seconds + "\t" + rmsDb + "\t" +
           std::to_string(ARealClip().size());
}

TEST(ContentCheck, AColourSwatchIsAPicture) {
    test::TempFolders folders;
    Content content;
    content.pictures[Content::Form(4)] = "#E53935";
    const auto problems = content.Check(folders);
    EXPECT_TRUE(problems.empty()) << Listed(problems);
}

// A form with a second sense stands in another section when that sense has its own picture.
TEST(ContentCheck, AFormMayStandInTwoSectionsWithAPictureForEachSense) {
    test::TempFolders folders;
    Content content;
    content.sections[1].lines[0] = Content::Form(3) + content.sections[1].lines[0].substr(6);
    // The entry under "TopicB/" gives the second sense its own picture; without it the same change
    // is the fault of "form used in two sections" below.
    content.pictures["TopicB/" + Content::Form(3)] = "🐸";
    // The board was built for the old form, so it is made again with a skin for each form now in
    // the section.
    std::vector<std::string> forms;
    for (const std::string& line : content.sections[1].lines)
        forms.push_back(line.substr(0, line.find(',')));
    content.figures["board-02.json"] = Content::Board("TopicB", forms);
    const auto problems = content.Check(folders);
    EXPECT_TRUE(problems.empty()) << Listed(problems);
}

// A row of the table: `change` breaks a clean Content, and one reported line has to match both
// `where` and `contains`. `what` becomes the test's name, so it has to stay unique once its other
// characters are turned into underscores.
struct Case {
    const char* what;
    std::function<void(Content&)> change;
    std::string where;        // the problem line starts with this ("file:line" or "file")
    std::string contains;     // and holds this
    std::string absent = {};  // no problem line holds this
};

// GoogleTest finds this through the type's namespace and prints the case's words in place of the
// object's raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// Each case breaks one rule of a clean folder; the checker names the file and line.
std::vector<Case> Cases() {
    return {
        // Sections: the files and their names.
        {"too few sections", [](Content& c) { c.sections.pop_back(); }, "sections",
         "only 17 sections"},
        {"too few words",
         [](Content& c) {
             // Sixteen lines still make whole stages of four, so the sections stay even while the
             // total falls to 18 x 16 = 288.
             for (auto& s : c.sections) s.lines.resize(16);
         },
         "sections", "only 288 words"},
        {"numbering gap", [](Content& c) { c.sections[1].file = "03-TopicB.txt"; },
         "sections/03-TopicB.txt", "numbered 03"},
        {"no number", [](Content& c) { c.sections[0].file = "TopicA.txt"; }, "sections/TopicA.txt",
         "NN-Name.txt"},
        {"name ends in a digit", [](Content& c) { c.sections[0].file = "01-Topic1.txt"; },
         "sections/01-Topic1.txt", "ends in a digit"},
        {"name used twice", [](Content& c) { c.sections[1].file = "02-TopicA.txt"; },
         "sections/02-TopicA.txt", "also the name of sections/01-TopicA.txt"},
        {"save key file name with a slash",
         [](Content& c) {
             c.sections[0].file = "01-Ab?x.txt";
             c.translations.push_back(Content::Row("Ab?x"));
         },
         "sections/01-Ab?x.txt", "whose '/' names a folder"},
        {"not a section file", [](Content& c) { c.extraFiles["assets/sections/notes.md"] = "x"; },
         "sections/notes.md", "not a section file"},
        // Sections: lines.
        {"18 lines", [](Content& c) { c.sections[0].lines.resize(18); }, "sections/01-TopicA.txt",
         "has 18 lines"},
        {"28 lines",
         [](Content& c) {
             // Numbers from 400 are beyond the 360 in use, so the eight new words bring new forms,
             // each with a picture and a recording of its own.
             for (int g = 400; g < 408; ++g) {
                 c.sections[0].lines.push_back(Content::Word(g));
                 c.pictures[Content::Form(g)] = kPictures[g % 4];
                 c.recordings.push_back(Content::Form(g));
             }
         },
         "sections/01-TopicA.txt", "has 28 lines"},
        {"carriage return", [](Content& c) { c.sections[0].lines[2] += "\r"; },
         "sections/01-TopicA.txt:3", "carriage return"},
        {"byte order mark",
         [](Content& c) { c.sections[0].lines[0] = "\xEF\xBB\xBF" + c.sections[0].lines[0]; },
         "sections/01-TopicA.txt:1", "byte order mark"},
        {"trailing line feed",
         [](Content& c) {
             c.sections[0].lines.resize(19);
             c.sections[0].lines.push_back("");
         },
         "sections/01-TopicA.txt:20", "ends with a line feed"},
        {"empty line", [](Content& c) { c.sections[0].lines[4] = ""; }, "sections/01-TopicA.txt:5",
         "empty line"},
        {"ten fields",
         [](Content& c) { c.sections[0].lines[1].resize(c.sections[0].lines[1].rfind(',')); },
         "sections/01-TopicA.txt:2", "10 comma-separated fields"},
        {"comma inside a field", [](Content& c) { c.sections[0].lines[1] += ",x"; },
         "sections/01-TopicA.txt:2", "12 comma-separated fields"},
        {"empty field",
         [](Content& c) { c.sections[2].lines[0] = Content::Form(40) + ",,a,b,c,d,e,f,g,h,i"; },
         "sections/03-TopicC.txt:1", "the romanization field is empty"},
        {"trailing space", [](Content& c) { c.sections[0].lines[3] += " "; },
         "sections/01-TopicA.txt:4", "leading or trailing space"},
        {"translation over 200 characters",
         [](Content& c) { c.sections[0].lines[2] += std::string(201, 'x'); },
         "sections/01-TopicA.txt:3", "characters; at most 200 fit where it is shown"},
        {"romanization over 64 characters",
         [](Content& c) {
             std::string& line = c.sections[0].lines[5];
             // Goes in right after the first comma, in front of "roman": 65 + 5 = 70 characters,
             // over the limit of 64.
             line.insert(line.find(',') + 1, std::string(65, 'a'));
         },
         "sections/01-TopicA.txt:6", "the romanization field has"},
        {"mini game word over 64 characters",
         [](Content& c) { c.minigame[3] = std::string(65, 'w') + "\t🐶"; }, "minigame.txt:4",
         "the word has 65 characters; at most 64"},
        {"thirteen characters",
         [](Content& c) {
             // Each syllable is one character but three bytes, so the message's 13 counts
             // characters while the form has 39 bytes.
             std::string form;
             for (int i = 0; i < 13; ++i) form += Syllable(i);
             c.sections[0].lines[3] =
                 form + c.sections[0].lines[3].substr(c.sections[0].lines[3].find(','));
             c.pictures[form] = kPictures[3];
             c.recordings.push_back(form);
         },
         "sections/01-TopicA.txt:4", "13 characters"},
        {"not Hangul",
         [](Content& c) {
             c.sections[0].lines[0] =
                 "dog" + c.sections[0].lines[0].substr(c.sections[0].lines[0].find(','));
             c.pictures["dog"] = kPictures[0];
             c.recordings.push_back("dog");
         },
         "sections/01-TopicA.txt:1", "not a Hangul syllable"},
        {"romanization in capitals",
         [](Content& c) {
             c.sections[0].lines[0].replace(c.sections[0].lines[0].find("roman"), 5, "Roman");
         },
         "sections/01-TopicA.txt:1", "lower-case Revised Romanization"},
        {"Arabic yeh in Persian",
         [](Content& c) {
             // The two bytes are U+064A, the Arabic yeh; Persian writes U+06CC for this letter.
             c.sections[0].lines[0].replace(c.sections[0].lines[0].find("fa0"), 3, "\xD9\x8A");
         },
         "sections/01-TopicA.txt:1", "Arabic letter"},
        // Sections: stages and the catalogue.
        {"same form in a stage",
         [](Content& c) {
             c.sections[0].lines[1] = Content::Form(0) + c.sections[0].lines[1].substr(6);
         },
         "sections/01-TopicA.txt:2", "shares its Korean form"},
        {"same picture in a stage", [](Content& c) { c.pictures[Content::Form(6)] = kPictures[0]; },
         "sections/01-TopicA.txt:7", "shares its picture"},
        {"same German word in a stage",
         [](Content& c) {
             c.sections[0].lines[9].replace(c.sections[0].lines[9].find("de9"), 3, "de8");
         },
         "sections/01-TopicA.txt:10", "German translation \"de8\""},
        {"same word but for a line break mark",
         [](Content& c) {
             c.sections[0].lines[9].replace(c.sections[0].lines[9].find("fr9"), 3, "f|r8");
         },
         "sections/01-TopicA.txt:10", "French translation"},
        {"form used in two sections",
         [](Content& c) {
             c.sections[1].lines[0] = Content::Form(3) + c.sections[1].lines[0].substr(6);
         },
         "sections/02-TopicB.txt:1", "also used at sections/01-TopicA.txt:4 with the same picture"},
        {"form used twice in one section",
         [](Content& c) {
             c.sections[0].lines[8] = Content::Form(3) + c.sections[0].lines[8].substr(6);
         },
         "sections/01-TopicA.txt:9", "already used at sections/01-TopicA.txt:4 of the same"},
        // Pictures and recordings.
        {"no picture", [](Content& c) { c.pictures.erase(Content::Form(25)); },
         "sections/02-TopicB.txt:6", "no picture"},
        {"no picture for a mini game word",
         [](Content& c) {
             // A syllable no section uses: it gets a recording but no entry in `pictures`, so the
             // picture is what it lacks.
             c.minigame[99] = Syllable(100) + "\t🐶";
             c.recordings.push_back(Syllable(100));
         },
         "minigame.txt:100", "no picture"},
        {"empty picture", [](Content& c) { c.pictures[Content::Form(2)] = ""; },
         "pictures.tsv:", "is empty"},
        {"no recording", [](Content& c) { c.recordings.erase(c.recordings.begin() + 21); },
         "sections/02-TopicB.txt:2", "no recording words/"},
        {"emoji the font does not draw", [](Content& c) { c.pictures[Content::Form(2)] = "🫩"; },
         "pictures.tsv:", "U+01FAE9, which the colour emoji font does not draw"},
        {"swatch of five digits", [](Content& c) { c.pictures[Content::Form(2)] = "#12345"; },
         "pictures.tsv:", "neither a colour swatch"},
        {"mini game emoji the font does not draw",
         [](Content& c) { c.minigame[7] = Content::Form(7) + "\t🫩"; }, "minigame.txt:8",
         "does not draw"},
        {"clip too loud",
         [](Content& c) { c.clipRows[Content::Form(7)] = ClipRow(7, "1.00", "-17.50"); },
         "words/" + Content::Form(7) + ".ogg", "is at -17.50 dB RMS"},
        {"clip too quiet",
         [](Content& c) { c.clipRows[Content::Form(7)] = ClipRow(7, "1.00", "-22.10"); },
         "words/" + Content::Form(7) + ".ogg", "is at -22.10 dB RMS"},
        {"clip too short",
         [](Content& c) { c.clipRows[Content::Form(7)] = ClipRow(7, "0.20", "-20.00"); },
         "words/" + Content::Form(7) + ".ogg", "lasts 0.20 s"},
        {"clip too long",
         [](Content& c) { c.clipRows[Content::Form(7)] = ClipRow(7, "1.60", "-20.00"); },
         "words/" + Content::Form(7) + ".ogg", "lasts 1.60 s"},
        {"clip changed after the list",
         [](Content& c) { c.clipRows[Content::Form(7)] = Content::Form(7) + "\t1.00\t-20.00\t9"; },
         "words/" + Content::Form(7) + ".ogg", "changed after words/clips.tsv was made"},
        {"clip not in the list", [](Content& c) { c.clipRows[Content::Form(7)] = ""; },
         "words/" + Content::Form(7) + ".ogg", "is not in words/clips.tsv"},
        {"clip list row unreadable",
         [](Content& c) { c.clipRows[Content::Form(7)] = Content::Form(7) + "\tloud"; },
         "words/clips.tsv:", "split by tabs"},
        {"no clip list", [](Content& c) { c.clipList = false; }, "words/clips.tsv", "missing"},
        {"recording that is not Ogg Vorbis",
         [](Content& c) {
             // Written after the fixture's own clip at the same path, so it takes that clip's
             // place.
             c.extraFiles["assets/words/" + Content::Form(5) + ".ogg"] = "not a sound";
         },
         "words/" + Content::Form(5) + ".ogg", "not a playable Ogg Vorbis file"},
        // Translations.
        {"eight columns",
         [](Content& c) { c.translations[0].resize(c.translations[0].rfind('\t')); },
         "translations.tsv:1", "8 tab-separated columns"},
        {"empty column",
         [](Content& c) {
             // Nine columns with the second one empty: the count is right, and the first language
             // after the key is Japanese.
             c.translations[1] = Join({"TopicB", "", "b", "c", "d", "e", "f", "g", "h"}, "\t");
         },
         "translations.tsv:2", "the Japanese column of \"TopicB\" is empty"},
        {"key listed twice", [](Content& c) { c.translations.push_back(Content::Row("STORE")); },
         "translations.tsv:30", "listed again (first at line 23)"},
        {"no section key", [](Content& c) { c.translations.erase(c.translations.begin() + 4); },
         "sections/05-TopicE.txt", "no key for the section name \"TopicE\""},
        // Distractors.
        {"too few distractors", [](Content& c) { c.distractors.resize(79); }, "distractors.txt",
         "only 79 pieces"},
        {"two syllables in a piece", [](Content& c) { c.distractors[4] += Syllable(300); },
         "distractors.txt:1", "piece 5"},
        {"distractor twice", [](Content& c) { c.distractors[7] = c.distractors[2]; },
         "distractors.txt:1", "piece 8"},
        {"too few distractors for a word",
         [](Content& c) {
             // The first two pieces are the letters of word 0 itself, so of four pieces two are
             // left for it.
             c.distractors = {Syllable(0), Syllable(30), Syllable(200), Syllable(201)};
         },
         "sections/01-TopicA.txt:1", "only 2 letters that are neither letters of"},
        {"a letter that sounds like one of the word is no distractor",
         [](Content& c) {
             // 개 (line 2) and 게 sound alike: 게 is no distractor beside 개.
             c.distractors.clear();
             for (int d = 0; d < 9; ++d) c.distractors.push_back(Syllable(200 + d));
             c.distractors.push_back(Syllable(5));
         },
         "sections/01-TopicA.txt:2", "only 9 letters that are neither letters of"},
        // Mini game.
        {"too few items", [](Content& c) { c.minigame.resize(99); }, "minigame.txt",
         "only 99 items"},
        {"too few mini game words",
         [](Content& c) {
             // The list keeps its 100 items, so only the number of different words falls, from 40
             // to 39.
             for (size_t i = 0; i < c.minigame.size(); ++i)
                 c.minigame[i] = Content::Form(static_cast<int>(i % 39)) + "\t🐶";
         },
         "minigame.txt", "only 39 different words"},
        {"mini game line without a tab",
         [](Content& c) { c.minigame[10] = Content::Form(10) + " 🐶"; }, "minigame.txt:11",
         "no tab"},
        {"mini game empty line", [](Content& c) { c.minigame.insert(c.minigame.begin() + 5, ""); },
         "minigame.txt:6", "empty line"},
        {"mini game empty picture", [](Content& c) { c.minigame[3] = Content::Form(3) + "\t"; },
         "minigame.txt:4", "is empty"},
        {"mini game word with a comma",
         [](Content& c) { c.minigame[3] = Content::Form(3) + ",x\t🐶"; }, "minigame.txt:4",
         "holds a comma"},
        {"mini game word without a recording",
         [](Content& c) {
             c.minigame[0] = Syllable(100) + "\t🐶";
             c.pictures[Syllable(100)] = "🐶";
         },
         "minigame.txt:1", "no recording words/"},
        // Skins.
        {"too few skins", [](Content& c) { c.skins.resize(7); }, "skins.json", "only 7 skins"},
        {"first skin not free", [](Content& c) { c.skins[0] = "{\"name\": \"A\", \"price\": 2}"; },
         "skins.json:2", "skin 0 (A) costs 2"},
        {"later skin free", [](Content& c) { c.skins[3] = "{\"name\": \"D\", \"price\": 0}"; },
         "skins.json:5", "skin 3 (D) costs 0"},
        {"skin without a name", [](Content& c) { c.skins[2] = "{\"price\": 4}"; }, "skins.json:4",
         "skin 2 has no name"},
        {"skin without a price", [](Content& c) { c.skins[2] = "{\"name\": \"C\"}"; },
         "skins.json:4", "no whole-number price"},
        {"skins not JSON", [](Content& c) { c.skins[5] = "{\"name\": \"F\" \"price\": 5}"; },
         "skins.json:7", "not valid JSON"},
        // Sounds.
        {"missing effect", [](Content& c) { std::erase(c.sounds, std::string("slam")); },
         "sounds/slam.ogg", "missing"},
        {"empty effect group", [](Content& c) { std::erase(c.sounds, std::string("cat_o_1")); },
         "sounds/cat_o_*.ogg", "none"},
        {"sound that is not Ogg Vorbis",
         [](Content& c) { c.extraFiles["assets/sounds/x.ogg"] = ""; }, "sounds/x.ogg",
         "not a playable Ogg Vorbis file"},
        // Drawn pictures.
        {"count picture missing", [](Content& c) { c.images.erase("result-count-8.png"); },
         "images/result-count-8.png", "missing; run tools/make-result-images"},
        {"picture that is not a PNG", [](Content& c) { c.images["stars-2.png"] = "GIF89a"; },
         "images/stars-2.png", "not a PNG"},
        {"title drawn from an older text",
         [](Content& c) {
             // The last row is written anew and then one column is changed, -de to -DE.
             // result-titles.tsv still holds the old German text under number 6, hence
             // result-title-6.png.
             c.translations.back() = Content::Row("Correct answers");
             c.translations.back().replace(c.translations.back().find("-de"), 3, "-DE");
         },
         "images/result-title-6.png", "translations.tsv now says"},
        {"title the fonts cannot draw",
         [](Content& c) {
             // Both files get the same text, so they agree and the title is not out of date; the
             // character itself is the fault. "Correct answers-hi" is 18 bytes long and is title
             // 3.
             std::string& titles = c.images["result-titles.tsv"];
             titles.replace(titles.find("Correct answers-hi"), 18, "\xea\xb0\x80");
             c.translations.back().replace(c.translations.back().find("Correct answers-hi"), 18,
                                           "\xea\xb0\x80");
         },
         "images/result-title-3.png", "holds U+AC00"},
        // Figures.
        {"cat missing", [](Content& c) { c.cat.clear(); }, "figures/cat.json", "missing"},
        {"cat without a skin",
         [](Content& c) { c.cat = "{\"name\": \"cat\", \"skins\": [{\"name\": \"0\"}]}"; },
         "figures/cat.json", "has no skin \"1\", \"2\""},
        {"section without a quiz board", [](Content& c) { c.figures.erase("board-03.json"); },
         "sections/03-TopicC.txt", "has no quiz board"},
        {"board without a skin for a word",
         [](Content& c) {
             std::string& board = c.figures["board-01.json"];
             // The comma and space go with the skin, so the list stays valid JSON; this works
             // because Form(2) is not the last skin.
             const std::string skin = "{\"name\": \"" + Content::Form(2) + "\"}, ";
             board.erase(board.find(skin), skin.size());
         },
         "sections/01-TopicA.txt:3", "has no skin"},
        {"board picture other than the study lists'",
         [](Content& c) {
             std::string& board = c.figures["board-01.json"];
             const std::string skin = "{\"name\": \"" + Content::Form(2) + "\"}";
             // The skin now shows an emoji of its own, U+1FAD7, while pictures.tsv gives this form
             // another one.
             board.replace(board.find(skin), skin.size(),
                           "{\"name\": \"" + Content::Form(2) +
                               "\", \"sprites\": {\"picture\": {\"kind\": \"emoji\", "
                               "\"name\": \"p\", \"source\": \"\xf0\x9f\xab\x97\"}}}");
             // The skin's sprite is listed under the name "picture", so the board gets a part of
             // that name.
             board.insert(board.find("\"events\""), "\"parts\": [{\"name\": \"picture\"}], ");
         },
         "sections/01-TopicA.txt:3", "with another picture than pictures.tsv gives"},
        {"board opening without its event",
         [](Content& c) {
             std::string& board = c.figures["board-02.json"];
             const std::string opening = "\"Start_P_H\", \"duration\": 1, \"events\": [";
             // `at` is just past the opening bracket; erasing up to the next ']' leaves an empty
             // event list.
             const size_t at = board.find(opening) + opening.size();
             board.erase(at, board.find(']', at) - at);
         },
         "figures/board-02.json", "\"Start_P_H\" does not raise \"Start_Complete\""},
        {"board closing raising its event early",
         [](Content& c) {
             std::string& board = c.figures["board-02.json"];
             const std::string closing =
                 "\"End_X\", \"duration\": 1, \"events\": [{\"name\": "
                 "\"End_Complete\", \"time\": 1";
             // `closing` ends with the event's time, 1. Dropping that character and adding 0.5
             // moves the event to the middle of an animation that lasts 1.
             board.replace(board.find(closing), closing.size(),
                           closing.substr(0, closing.size() - 1) + "0.5");
         },
         "figures/board-02.json", "\"End_X\" does not raise \"End_Complete\" at its end"},
        {"idle raising an event",
         [](Content& c) {
             std::string& board = c.figures["board-04.json"];
             const std::string idle = "\"Idle_Empty\", \"duration\": 1, \"events\": [";
             board.insert(board.find(idle) + idle.size(),
                          "{\"name\": \"End_Complete\", \"time\": 0.5}");
         },
         "figures/board-04.json", "\"Idle_Empty\" raises"},
        {"quiz cat missing", [](Content& c) { c.figures.erase("pawlet.json"); },
         "figures/pawlet.json", "missing"},
        {"quiz cat without a cat skin",
         [](Content& c) {
             auto& cat = c.figures["pawlet.json"];
             // The fixture writes the skins last in the object, so cutting from their key and
             // adding the closing brace leaves valid JSON.
             cat = cat.substr(0, cat.find(", \"skins\"")) + "}";
         },
         "figures/pawlet.json", "has no skin \"0\""},
        {"distractors that only sound different",
         [](Content& c) {
             // 개 and a second letter need ten distractors; 게 sounds like 개.
             c.sections[0].lines[0] = "개" + Content::Word(0).substr(Syllable(0).size());
             c.distractors.resize(9);
             c.distractors.push_back("게");
         },
         "sections/01-TopicA.txt:1", "nor sound like one"},
        {"listening game figure missing", [](Content& c) { c.figures.erase("lives.json"); },
         "figures/lives.json", "missing"},
        {"studio without an event the game waits for",
         [](Content& c) {
             auto& studio = c.figures["studio.json"];
             const std::string event = "{\"name\": \"Button_End\", \"time\": 0.5}";
             studio.replace(studio.find(event), event.size(),
                            "{\"name\": \"Button_Sound\", \"time\": 0.9}");
         },
         "figures/studio.json", "animation \"Button_Push\" never raises \"Button_End\""},
        {"studio without a cat skin",
         [](Content& c) {
             auto& studio = c.figures["studio.json"];
             studio = studio.substr(0, studio.find(", \"skins\"")) + "}";
         },
         "figures/studio.json", "has no skin \"0\""},
        {"figure not JSON",
         [](Content& c) {
             // The stray comma stands on the third line of the text, which gives the 3 in the
             // expected place.
             c.extraFiles["assets/figures/board.json"] =
                 "{\n\"name\": \"board\",\n\"parts\": [,]\n}";
         },
         "figures/board.json:3", "cannot read this figure"},
        // Icons.
        {"icon file missing", [](Content& c) { c.icons.clear(); }, "icons.json", "missing"},
        {"icon file not JSON",
         [](Content& c) { c.icons = "{\"icons\": [\n{\"name\": \"back\",,}\n]}"; }, "icons.json:2",
         "cannot read this icon file"},
        {"icon of an unknown primitive",
         [](Content& c) {
             const std::string dot = "{\"disc\": [50, 50, 20]}";
             c.icons.replace(c.icons.find(dot), dot.size(), "{\"blob\": [50, 50, 20]}");
         },
         "icons.json", "part 1 has an unknown primitive or key \"blob\""},
        {"icon the game shows missing",
         [](Content& c) {
             const std::string name = "\"name\": \"lock\"";
             c.icons.replace(c.icons.find(name), name.size(), "\"name\": \"padlock\"");
         },
         "icons.json", "has no icon \"lock\", which the game shows"},
        // Pictures.
        {"picture over the bound",
         [](Content& c) {
             // Explicit lengths keep the zero bytes. 00 00 75 30 is 30000, given for both sides
             // and over the bound of 16384; nine zero bytes fill the rest of the header and the
             // checksum's place.
             std::string png = "\x89PNG\r\n\x1A\n" + std::string("\0\0\0\x0DIHDR", 8);
             png += std::string("\0\0\x75\x30\0\0\x75\x30", 8) + std::string(9, '\0');
             c.extraFiles["assets/images/big.png"] = png;
         },
         "images/big.png", "30000 x 30000 px, over 16384 px a side"},
        {"picture that is no PNG",
         [](Content& c) { c.extraFiles["assets/images/a.png"] = "GIF89a"; }, "images/a.png",
         "is not a PNG file"},
        {"figure picture outside the assets",
         [](Content& c) {
             c.extraFiles["assets/figures/board.json"] =
                 R"({"name": "board", "parts": [{"name": "a", "sprite": )"
                 R"({"kind": "image", "source": "../../etc/x.png"}}]})";
         },
         "figures/board.json", "is not a file inside the assets folder"},
        {"figure the game refuses",
         [](Content& c) {
             // Valid JSON, but the part names a parent "b" that the figure does not have.
             c.extraFiles["assets/figures/board.json"] =
                 "{\"name\": \"board\", \"parts\": [{\"name\": \"a\", \"parent\": \"b\"}]}";
         },
         "figures/board.json", "cannot read this figure"},
    };
}

class ContentRule : public ::testing::TestWithParam<Case> {};

TEST_P(ContentRule, IsReportedWithFileAndLine) {
    const Case& c = GetParam();
    test::TempFolders folders;
    Content content;
    c.change(content);
    const auto problems = content.Check(folders);
    // One matching line is enough: a change may bring other problems with it, and they do not fail
    // the case.
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
        // The place must be followed by a colon, so "sections" does not match
        // "sections/01-TopicA.txt". A `where` that already ends in a colon, such as
        // "pictures.tsv:", leaves the line number after it open.
        const bool placed =
            p.starts_with(c.where + ":") || (c.where.back() == ':' && p.starts_with(c.where));
        return placed && p.find(c.contains) != std::string::npos;
    });
    EXPECT_TRUE(found) << "expected " << c.where << ": ..." << c.contains << "; got"
                       << Listed(problems);
    if (!c.absent.empty()) {
        for (const std::string& p : problems) EXPECT_EQ(p.find(c.absent), std::string::npos) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(ContentCheck, ContentRule, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: "too few sections" becomes too_few_sections.
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST(ContentCheck, AFolderWithoutSectionsSaysSo) {
    test::TempFolders folders;
    fs::create_directories(folders.root / "empty");
    const auto problems = CheckContent(folders.root / "empty");
    // One line is expected, not one more for each other file the empty folder lacks.
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_EQ(problems[0].rfind("sections: no section files", 0), 0u) << problems[0];
    // This folder is never created; it has to give one problem too, not an exception.
    EXPECT_EQ(CheckContent(folders.root / "nowhere").size(), 1u);
}

}  // namespace
}  // namespace ww
