/*
 * Fills a GameContent from one folder: the sections with the recordings of their words, then the
 * tables, skins, icons, sounds and the mini game. Only a lack of section files makes LoadContent
 * return false; another missing table or list is noted in content.problems and loading goes on.
 * Sounds and words alike are loaded through LoadClip, which stores each clip in content.clips
 * under its path. The sections, sounds and mini game hold plain pointers to those clips, so they
 * are good only while that map keeps them.
 */
#include "scene/Content.h"

#include <algorithm>
#include <unordered_set>

#include "data/SectionText.h"
#include "data/TableText.h"
#include "platform/SkinList.h"
#include "platform/Storage.h"
#include "platform/Utf8.h"

namespace ww {
namespace {

// The recordings in the words folder and its section folders, by path: listed once, so that a
// word costs a lookup instead of a file check (ten times the words start nearly as fast).
class WordFiles {
  public:
    // If the words folder cannot be opened, the error code stops the iterator from throwing and
    // both sets stay empty, so words simply have no recordings.
    explicit WordFiles(const std::filesystem::path& words) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(words, ec)) {
            std::error_code kind;
            if (entry.is_directory(kind)) {
                folders_.insert(entry.path().filename().string());
                std::error_code inner;
                // Goes one level down and no further; a recording in a deeper folder is not
                // listed.
                for (const auto& file : std::filesystem::directory_iterator(entry.path(), inner))
                    Add(file);
            } else {
                Add(entry);
            }
        }
    }
    // The comparison is by the exact path text, so a path must be built from the same folder
    // spelling that the constructor was given.
    bool Has(const std::filesystem::path& path) const { return files_.contains(path.native()); }
    bool HasFolder(const std::string& name) const { return folders_.contains(name); }

  private:
    void Add(const std::filesystem::directory_entry& entry) {
        std::error_code ec;
        if (entry.path().extension() == ".ogg" && entry.is_regular_file(ec))
            files_.insert(entry.path().string());
    }
    std::unordered_set<std::string> files_;
    std::unordered_set<std::string> folders_;
};

// Returns the stored clip if this path was loaded before, so a word used in several sections
// shares one clip. A file that does not exist gives null without a report, while one that is there
// but fails to load is also reported. Failures are not stored, so the next call for that path
// tries and reports again.
const AudioClip* LoadClip(GameContent& content, AudioBackend& audio,
                          const std::filesystem::path& path, const WordFiles* known = nullptr) {
    const std::string key = path.string();
    if (auto it = content.clips.find(key); it != content.clips.end()) return it->second.get();
    std::error_code ec;
    // With a word listing the answer comes from memory; without one the disk is asked.
    if (known ? !known->Has(path) : !std::filesystem::is_regular_file(path, ec)) return nullptr;
    std::shared_ptr<AudioClip> clip = audio.Load(path);
    if (!clip) {
        content.problems.push_back("cannot load sound " + key);
        return nullptr;
    }
    content.clips[key] = clip;
    return clip.get();
}

// A word's recording is words/<Korean form>.ogg; a form with a second sense may have a
// recording of that sense in words/<Section>/. A form that would name a file outside the words
// folder ("../x", "/etc/x") names none.
const AudioClip* LoadWordClip(GameContent& content, AudioBackend& audio, const WordFiles& files,
                              const std::string& section, const std::string& korean) {
    const std::filesystem::path words = content.folder / "words";
    const auto path = storage::InsideFolder(words, korean + ".ogg");
    if (!path) {
        content.problems.push_back("the word \"" + korean +
                                   "\" names no file inside the words folder; it stays silent");
        return nullptr;
    }
    // The mini game passes an empty section and goes straight to the shared recording. For a
    // section "Food" that has a folder, words/Food/<form>.ogg is tried first, and if it gives no
    // clip the code falls through to words/<form>.ogg.
    if (!section.empty() && files.HasFolder(section)) {
        if (const auto own = storage::InsideFolder(words, section + "/" + korean + ".ogg")) {
            if (const AudioClip* clip = LoadClip(content, audio, *own, &files)) return clip;
        }
    }
    return LoadClip(content, audio, *path, &files);
}

// Said in the game's log, with the file and line, as the content check says it.
void ReportSectionText(GameContent& content, const std::filesystem::path& file,
                       const std::string& text) {
    const std::string name =
        file.parent_path().filename().string() + "/" + file.filename().string();
    if (section_text::StageCount(text) == 0) {
        content.problems.push_back(name + ": holds no whole stage of four words" +
                                   (text.empty() ? " (the file is empty)" : ""));
    }
    size_t number = 0;
    for (const std::string& line : section_text::Lines(text)) {
        // Raised before the check, so the first line is reported as 1.
        ++number;
        if (!utf8::IsValid(line)) {
            content.problems.push_back(name + ":" + std::to_string(number) +
                                       ": is not valid UTF-8; its text shows wrong");
        }
    }
}

void LoadSounds(GameContent& content, AudioBackend& audio) {
    const auto folder = content.folder / "sounds";
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".ogg") files.push_back(entry.path());
    }
    // When the folder cannot be opened the list is empty, so the steps below do nothing.
    if (ec) content.problems.push_back("no sounds folder " + folder.string());
    // A directory listing comes in no set order; sorting keeps the order of loading and of
    // reported problems the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (const AudioClip* clip = LoadClip(content, audio, file)) {
            // The key is the file name without its extension, so sounds/click.ogg is found as
            // "click".
            content.sounds[file.stem().string()].push_back(clip);
        }
    }
}

void LoadIcons(GameContent& content) {
    const auto text = storage::ReadTextFile(content.folder / "icons.json");
    std::string error;
    // A missing file never reaches the parser and leaves error empty, which is why the report
    // below has its own word for that case.
    auto icons = text ? ParseIconSet(*text, &error) : std::nullopt;
    if (!icons) {
        content.problems.push_back("icons.json: " + (text ? error : std::string("missing")) +
                                   "; buttons show without icons");
        return;
    }
    content.icons = std::move(*icons);
}

// Leaves at least one skin in the list on every path: when the file is missing, does not parse or
// has no entries, a "Cat" with price 0 is added. An entry without a name or a price gets the same
// two values.
void LoadSkins(GameContent& content) {
    const auto text = storage::ReadTextFile(content.folder / "skins.json");
    std::string error;
    const auto list = text ? skins::ReadList(*text, &error) : std::nullopt;
    if (!list) {
        content.problems.push_back("skins.json: " + (text ? error : std::string("missing")));
        content.skins.push_back({"Cat", 0, true});
        return;
    }
    for (const skins::Entry& entry : *list) {
        CatSkinData skin;
        skin.skinName = entry.name.empty() ? "Cat" : entry.name;
        skin.skinPrice = entry.price.value_or(0);
        content.skins.push_back(skin);
    }
    if (content.skins.empty()) content.skins.push_back({"Cat", 0, true});
}

// miniWords, mini.sprites and mini.audioClips grow together, one place for each accepted row, so
// an index means the same word in all three. A row without a picture is skipped before any of them
// is touched.
void LoadMiniGame(GameContent& content, AudioBackend& audio, const WordFiles& files) {
    const auto text = storage::ReadTextFile(content.folder / "minigame.txt");
    if (!text) {
        content.problems.push_back("minigame.txt is missing");
        return;
    }
    std::string words;
    for (const table_text::Row& row : table_text::Rows(*text)) {
        const auto item = table_text::EntryOf(row.text);
        if (!item) {
            content.problems.push_back("minigame.txt: a line without a picture: " + row.text);
            continue;
        }
        const std::string& word = item->key;
        // The comma goes before each word except the first, so the words a, b and c become
        // "a,b,c".
        if (!words.empty()) words += ',';
        words += word;
        content.miniWords.push_back(word);
        content.mini.sprites.push_back(Sprite::Emoji(item->value));
        // A word without a recording still adds its null clip, since leaving it out would shift
        // the clips of the words after it.
        content.mini.audioClips.push_back(LoadWordClip(content, audio, files, "", word));
        if (!content.mini.audioClips.back()) {
            content.problems.push_back("no recording for the mini game word " + word);
        }
    }
    content.mini.data = words;
}

}  // namespace

std::string SectionNameOfFile(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    // Only the first dash divides: "03-Food.txt" gives "Food", "03-Food-Two.txt" gives "Food-Two",
    // and a name without a dash is kept whole. The part before the dash still counts in
    // LoadContent's sort by path, where "10-" comes before "2-".
    const size_t dash = stem.find('-');
    return dash == std::string::npos ? stem : stem.substr(dash + 1);
}

const AudioClip* GameContent::Sound(const std::string& name) const {
    auto it = sounds.find(name);
    // An unknown name and a name with an empty list both give null.
    return it == sounds.end() || it->second.empty() ? nullptr : it->second.front();
}

std::vector<const AudioClip*> GameContent::Sounds(const std::string& prefix) const {
    std::vector<const AudioClip*> all;
    for (const auto& [name, list] : sounds) {
        // An empty prefix matches every name and so collects all the sounds.
        if (name.starts_with(prefix)) all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

const AudioClip* GameContent::WordClip(const std::string& korean) const {
    // The path is built as in LoadWordClip, because its text has to match the key stored there.
    // Only the shared recording is looked up, not one from a section's folder.
    const auto path = storage::InsideFolder(folder / "words", korean + ".ogg");
    if (!path) return nullptr;
    auto it = clips.find(path->string());
    return it == clips.end() ? nullptr : it->second.get();
}

std::string GameContent::Picture(const std::string& korean) const {
    auto it = pictures.find(korean);
    return it == pictures.end() ? std::string() : it->second;
}

std::string GameContent::Picture(const std::string& section, const std::string& korean) const {
    return FindWordPicture(&pictures, section, korean);
}

// Expects a fresh content object: sections, skins and sounds are appended, so a second load into
// the same object would add to the first.
bool LoadContent(const std::filesystem::path& folder, AudioBackend& audio, GameContent& content,
                 std::string* error) {
    // Set before anything else, since the helpers find their files through content.folder.
    content.folder = folder;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "sections", ec)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    // A folder that opens but holds no .txt file counts as a failure too. Nothing but
    // content.folder has been changed by then.
    if (ec || files.empty()) {
        if (error) {
            *error = "no word sections in " + (folder / "sections").string() +
                     " (start the game from its folder, or pass --assets DIR)";
        }
        return false;
    }
    // Fixes the order of the sections, which would otherwise follow the directory listing.
    std::sort(files.begin(), files.end());
    const WordFiles wordFiles(folder / "words");
    for (const auto& file : files) {
        const auto text = storage::ReadTextFile(file);
        if (!text) {
            content.problems.push_back("cannot read " + file.string());
            // The file is left out of both lists, which keeps sections[i] and sectionFiles[i] in
            // step.
            continue;
        }
        StageBaseData section;
        section.dataName = SectionNameOfFile(file);
        section.data = *text;
        ReportSectionText(content, file, *text);
        // Every line adds one entry, null when it has no Korean form or no recording, so clip i
        // belongs to line i.
        for (const std::string& line : section_text::Lines(*text)) {
            const std::string korean = section_text::KoreanForm(line);
            section.audioClips.push_back(
                korean.empty() ? nullptr
                               : LoadWordClip(content, audio, wordFiles, section.dataName, korean));
        }
        content.sections.push_back(std::move(section));
        content.sectionFiles.push_back(file);
    }

    if (const auto text = storage::ReadTextFile(folder / "pictures.tsv")) {
        for (const table_text::Row& row : table_text::Rows(*text)) {
            // A key that appears twice keeps the picture of its later row.
            if (auto entry = table_text::EntryOf(row.text))
                content.pictures[entry->key] = std::move(entry->value);
        }
    } else {
        content.problems.push_back("pictures.tsv is missing; words show without pictures");
    }
    if (const auto text = storage::ReadTextFile(folder / "translations.tsv")) {
        content.names = ParseTranslationTable(*text, &content.problems);
    } else {
        content.problems.push_back("translations.tsv is missing; texts show their keys");
    }
    if (const auto text = storage::ReadTextFile(folder / "distractors.txt")) {
        // The line breaks at the end are dropped, so "ab\r\n" becomes "ab"; those inside the text
        // stay.
        std::string data = *text;
        while (!data.empty() && (data.back() == '\n' || data.back() == '\r')) data.pop_back();
        content.dummy.data = data;
    } else {
        content.problems.push_back(
            "distractors.txt is missing; the letter quiz has no distractors");
    }
    LoadSkins(content);
    LoadIcons(content);
    LoadSounds(content, audio);
    LoadMiniGame(content, audio, wordFiles);
    return true;
}

}  // namespace ww
