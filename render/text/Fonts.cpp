/*
 * Maps each face and weight to a Noto file, finds that file in the search folders and keeps the
 * opened font for reuse. Get is the path drawing takes: it opens a face on first use, remembers
 * the outcome under file name and face index, and resizes the shared font when another size is
 * asked for. Check and MissingFontMessage only look for files, so they can run before any face is
 * opened.
 */
#include "render/text/Fonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

namespace ww::text {

namespace {

constexpr const char* kCjkPackage = "fonts-noto-cjk";
constexpr const char* kCorePackage = "fonts-noto-core";
constexpr const char* kEmojiPackage = "fonts-noto-color-emoji";

// An unset or empty WW_FONT_DIR adds nothing. The order matters, since FindFile takes the first
// folder that has the file.
std::vector<std::string> DefaultSearchDirs() {
    std::vector<std::string> dirs;
    if (const char* custom = std::getenv("WW_FONT_DIR"); custom != nullptr && *custom != '\0') {
        dirs.emplace_back(custom);
    }
    dirs.emplace_back("/usr/share/fonts/truetype/noto");
    dirs.emplace_back("/usr/share/fonts/opentype/noto");
    return dirs;
}

std::string JoinDirs(const std::vector<std::string>& dirs) {
    std::string joined;
    for (const std::string& dir : dirs) {
        if (!joined.empty()) joined += ", ";
        joined += dir;
    }
    return joined;
}

// MissingFontMessage walks this list, so a face left out of it would never be reported as missing.
constexpr Face kAllFaces[] = {
    Face::Latin,      Face::Korean, Face::Japanese, Face::TraditionalChinese,
    Face::Devanagari, Face::Arabic, Face::Emoji};

}  // namespace

// The three CJK faces share one collection per weight and differ only in the index, which is why
// the index is part of the key in open_.
FontFile FontFileFor(Face face, bool bold) {
    const char* cjk = bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
    switch (face) {
        case Face::Latin:
            return {bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf", 0, kCorePackage};
        case Face::Japanese:
            return {cjk, 0, kCjkPackage};
        case Face::Korean:
            return {cjk, 1, kCjkPackage};
        case Face::TraditionalChinese:
            return {cjk, 3, kCjkPackage};
        case Face::Devanagari:
            return {bold ? "NotoSansDevanagari-Bold.ttf" : "NotoSansDevanagari-Regular.ttf", 0,
                    kCorePackage};
        case Face::Arabic:
            return {bold ? "NotoSansArabic-Bold.ttf" : "NotoSansArabic-Regular.ttf", 0,
                    kCorePackage};
        case Face::Emoji:
            return {"NotoColorEmoji.ttf", 0, kEmojiPackage};
    }
    // Reached only by a value outside the cases above; it falls back to the regular Latin file.
    return {"NotoSans-Regular.ttf", 0, kCorePackage};
}

Fonts::Fonts() : Fonts(DefaultSearchDirs()) {}

Fonts::Fonts(std::vector<std::string> searchDirs) : searchDirs_(std::move(searchDirs)) {
    // TTF_Init counts its callers, so the game and the tests may start it too.
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) lastError_ = std::string("SDL_ttf did not start: ") + TTF_GetError();
}

Fonts::~Fonts() {
    // Fonts have to be closed while SDL_ttf is still running, so this loop comes before TTF_Quit.
    // Entries that failed to open hold no font.
    for (auto& [key, face] : open_) {
        if (face.font != nullptr) TTF_CloseFont(face.font);
    }
    if (ttfStarted_) TTF_Quit();
}

std::size_t Fonts::OpenCount() const {
    std::size_t count = 0;
    // Failed opens stay in the map as well, so its size would count too many.
    for (const auto& [key, face] : open_) count += face.font != nullptr ? 1 : 0;
    return count;
}

std::string Fonts::FindFile(const char* fileName) const {
    std::error_code ignored;
    for (const std::string& dir : searchDirs_) {
        const std::filesystem::path path = std::filesystem::path(dir) / fileName;
        // The error_code overload reports a folder that cannot be read instead of throwing; the
        // search then moves on to the next one.
        if (std::filesystem::is_regular_file(path, ignored)) return path.string();
    }
    return {};
}

std::string Fonts::MissingFontMessage() const {
    std::string message;
    std::set<std::string> reported;
    for (const Face face : kAllFaces) {
        for (const bool bold : {false, true}) {
            const FontFile file = FontFileFor(face, bold);
            // The 14 pairs of face and weight name only 9 files, as CJK faces share theirs and
            // emoji has one for both weights. Inserting first keeps a missing file from being
            // listed twice.
            if (!reported.insert(file.fileName).second || !FindFile(file.fileName).empty()) {
                continue;
            }
            message += "Font file " + std::string(file.fileName) + " not found (looked in " +
                       JoinDirs(searchDirs_) + "). Install the Debian package " + file.package +
                       " (apt-get install " + file.package +
                       ") or point WW_FONT_DIR at a folder that holds it.\n";
        }
    }
    return message;
}

bool Fonts::Check(std::string* error) {
    std::string problems = MissingFontMessage();
    if (!ttfStarted_) problems += lastError_;
    // Each missing file ends its line with a newline; the last one is dropped so the message can
    // be printed as it is.
    if (!problems.empty() && problems.back() == '\n') problems.pop_back();
    if (error != nullptr) *error = problems;
    return problems.empty();
}

// Returns a font that this class owns and that callers share: asking for Latin at 20 and then at
// 30 yields the same pointer, now set to 30. Use the font before asking for the same face again,
// and do not close it.
TTF_Font* Fonts::Get(Face face, int pixelSize, bool bold) {
    if (face == Face::Emoji) {
        pixelSize = kEmojiStrikePx;
        bold = false;
    }
    pixelSize = std::max(pixelSize, 1);
    const FontFile file = FontFileFor(face, bold);
    const Key key{file.fileName, file.faceIndex};
    auto found = open_.find(key);
    if (found == open_.end()) {
        OpenFace opened;
        const std::string path = FindFile(file.fileName);
        if (!ttfStarted_) {
            opened.failure = "SDL_ttf is not running, cannot open " + std::string(file.fileName);
        } else if (path.empty()) {
            opened.failure = "Font file " + std::string(file.fileName) + " not found (looked in " +
                             JoinDirs(searchDirs_) + "). Install the Debian package " +
                             file.package + ".";
        } else {
            // The emoji font only has bitmaps: SDL_ttf then reads the size as the index of a
            // bitmap strike and clamps it to the only one there is.
            opened.font = TTF_OpenFontIndex(path.c_str(), pixelSize, file.faceIndex);
            opened.size = pixelSize;
            if (opened.font == nullptr) {
                opened.failure = "Font file " + path + " (face " + std::to_string(file.faceIndex) +
                                 ") does not open: " + TTF_GetError() +
                                 ". Reinstall the Debian package " + file.package + ".";
            }
        }
        // Failures are stored as well, so later calls return the same message without searching
        // the folders again; a font installed meanwhile is not noticed by this object.
        found = open_.emplace(key, std::move(opened)).first;
    }
    OpenFace& open = found->second;
    if (open.font == nullptr) {
        lastError_ = open.failure;
        return nullptr;
    }
    // Setting the size empties the glyph cache, so it is skipped when the size already fits.
    if (open.size != pixelSize) {
        if (TTF_SetFontSize(open.font, pixelSize) != 0) {
            // The recorded size stays the old one, so the next call with this size tries again.
            lastError_ = std::string("cannot set the font size: ") + TTF_GetError();
            return nullptr;
        }
        open.size = pixelSize;
    }
    return open.font;
}

void Fonts::DropGlyphs(Face face) {
    // Looks up the regular weight only, which for emoji is the file both weights use.
    const FontFile file = FontFileFor(face, false);
    const auto found = open_.find(Key{file.fileName, file.faceIndex});
    if (found == open_.end() || found->second.font == nullptr) return;
    // Setting the size again, even the same one, empties SDL_ttf's glyph cache.
    TTF_SetFontSize(found->second.font, found->second.size);
}

}  // namespace ww::text
