#include "render/text/Fonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>

namespace ww::text {

namespace {

constexpr const char* kCjkPackage = "fonts-noto-cjk";
constexpr const char* kCorePackage = "fonts-noto-core";
constexpr const char* kEmojiPackage = "fonts-noto-color-emoji";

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

constexpr Face kAllFaces[] = {
    Face::Latin,      Face::Korean, Face::Japanese, Face::TraditionalChinese,
    Face::Devanagari, Face::Arabic, Face::Emoji};

}  // namespace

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
    return {"NotoSans-Regular.ttf", 0, kCorePackage};
}

Fonts::Fonts() : Fonts(DefaultSearchDirs()) {}

Fonts::Fonts(std::vector<std::string> searchDirs) : searchDirs_(std::move(searchDirs)) {
    // TTF_Init counts its callers, so the game and the tests may start it too.
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) lastError_ = std::string("SDL_ttf did not start: ") + TTF_GetError();
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    if (ttfStarted_) TTF_Quit();
}

std::string Fonts::FindFile(const char* fileName) const {
    std::error_code ignored;
    for (const std::string& dir : searchDirs_) {
        const std::filesystem::path path = std::filesystem::path(dir) / fileName;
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
    if (problems.empty()) {
        for (const Face face : kAllFaces) {
            for (const bool bold : {false, true}) {
                if (Get(face, 16, bold) == nullptr) problems += lastError_ + "\n";
            }
        }
    }
    if (!problems.empty() && problems.back() == '\n') problems.pop_back();
    if (error != nullptr) *error = problems;
    return problems.empty();
}

TTF_Font* Fonts::Get(Face face, int pixelSize, bool bold) {
    if (face == Face::Emoji) {
        pixelSize = kEmojiStrikePx;
        bold = false;
    }
    pixelSize = std::max(pixelSize, 1);
    const auto key = std::make_tuple(face, pixelSize, bold);
    if (const auto found = open_.find(key); found != open_.end()) {
        if (found->second == nullptr) lastError_ = failures_[key];
        return found->second;
    }
    const FontFile file = FontFileFor(face, bold);
    const std::string path = FindFile(file.fileName);
    TTF_Font* font = nullptr;
    if (!ttfStarted_) {
        lastError_ = "SDL_ttf is not running, cannot open " + std::string(file.fileName);
    } else if (path.empty()) {
        lastError_ = "Font file " + std::string(file.fileName) + " not found (looked in " +
                     JoinDirs(searchDirs_) + "). Install the Debian package " + file.package + ".";
    } else {
        // The emoji font only has bitmaps: SDL_ttf then reads the size as the index of a
        // bitmap strike and clamps it to the only one there is.
        font = TTF_OpenFontIndex(path.c_str(), pixelSize, file.faceIndex);
        if (font == nullptr) {
            lastError_ = "Font file " + path + " (face " + std::to_string(file.faceIndex) +
                         ") does not open: " + TTF_GetError() + ". Reinstall the Debian package " +
                         file.package + ".";
        }
    }
    if (font == nullptr) failures_[key] = lastError_;
    open_.emplace(key, font);
    return font;
}

}  // namespace ww::text
