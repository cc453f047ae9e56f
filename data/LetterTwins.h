#pragma once

#include <string>
#include <vector>

namespace ww {

// Letters of the letter quiz that a listener cannot tell apart. A Hangul syllable sounds like
// another when both start with the same consonant, their vowels are one sound today (ㅐ/ㅔ,
// ㅒ/ㅖ, ㅙ/ㅚ/ㅞ) and their final consonants close on one sound (ㄱ ㅋ ㄲ; ㄷ ㅅ ㅆ ㅈ ㅊ ㅌ ㅎ;
// ㅂ ㅍ). A letter is never its own twin; anything that is not a Hangul syllable has none.
bool AreLetterTwins(const std::string& a, const std::string& b);

// The distractors that may stand beside `answer` on the letter buttons: those of `dummys`, in
// order, that are neither a letter of the answer nor the twin of one.
std::vector<std::string> DistractorPool(const std::vector<std::string>& dummys,
                                        const std::vector<std::string>& answer);

// The letter quiz has twelve buttons and a letter is one character (utf8::Characters): a word fits
// when it has at most twelve letters and the pool holds enough distractors for the rest.
inline constexpr size_t kLetterButtons = 12;
bool IsPlayableInLetterMode(const std::vector<std::string>& answer,
                            const std::vector<std::string>& dummys);

}  // namespace ww
