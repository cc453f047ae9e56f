#include "data/LetterTwins.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/Hangul.h"
#include "platform/Utf8.h"

namespace ww {
namespace {

constexpr int kVowels = 21;
constexpr int kFinals = 28;

struct Syllable {
    int initial;
    int vowel;
    int final;
};

// The sound group of each vowel (index in the Unicode order ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ ㅚ ㅛ
// ㅜ ㅝ ㅞ ㅟ ㅠ ㅡ ㅢ ㅣ): vowels of one group are heard alike.
constexpr std::array<int, kVowels> kVowelSound = {0,  1,  2,  3,  4,  1,  6,  3,  8,  9, 10,
                                                  10, 12, 13, 14, 10, 16, 17, 18, 19, 20};

// The sound a final consonant closes on (index in the order none ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ ㄷ ㄹ ㄺ ㄻ ㄼ
// ㄽ ㄾ ㄿ ㅀ ㅁ ㅂ ㅄ ㅅ ㅆ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ). The clusters keep their own entries: how
// they sound depends on the word, so they are never called twins.
constexpr int kK = 1, kT = 7, kP = 17;
constexpr std::array<int, kFinals> kFinalSound = {0,  kK, kK, 3,  4,  5,  6,  kT, 8,  9,
                                                  10, 11, 12, 13, 14, 15, 16, kP, 18, kT,
                                                  kT, 21, kT, kT, kK, kT, kP, kT};

std::optional<Syllable> SyllableOf(const std::string& letter) {
    const utf8::Step step = utf8::DecodeAt(letter, 0);
    if (!step.valid || step.length != letter.size()) return std::nullopt;
    const char32_t code = step.codePoint;
    if (!hangul::IsSyllable(code)) return std::nullopt;
    const int index = static_cast<int>(code - hangul::kFirstSyllable);
    return Syllable{index / (kVowels * kFinals), (index / kFinals) % kVowels, index % kFinals};
}

}  // namespace

bool AreLetterTwins(const std::string& a, const std::string& b) {
    if (a == b) return false;
    const auto x = SyllableOf(a);
    const auto y = SyllableOf(b);
    if (!x || !y) return false;
    return x->initial == y->initial && kVowelSound[x->vowel] == kVowelSound[y->vowel] &&
           kFinalSound[x->final] == kFinalSound[y->final];
}

std::vector<std::string> DistractorPool(const std::vector<std::string>& dummys,
                                        const std::vector<std::string>& answer) {
    std::vector<std::string> pool;
    pool.reserve(dummys.size());
    for (const std::string& letter : dummys) {
        const bool heardInAnswer = std::any_of(
            answer.begin(), answer.end(),
            [&](const std::string& own) { return own == letter || AreLetterTwins(own, letter); });
        if (!heardInAnswer) pool.push_back(letter);
    }
    return pool;
}

bool IsPlayableInLetterMode(const std::vector<std::string>& answer,
                            const std::vector<std::string>& dummys) {
    if (answer.empty() || answer.size() > kLetterButtons) return false;
    return DistractorPool(dummys, answer).size() >= kLetterButtons - answer.size();
}

}  // namespace ww
