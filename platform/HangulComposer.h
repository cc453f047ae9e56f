#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ww {

// Composes the keys of the Korean 2-set keyboard into Hangul syllables, as a Hangul input
// method does: "r", "k" gives 가 being composed; a further "q" makes it 갑; "k" then commits 가
// and composes 바 (the final consonant moves on to the next syllable). Keys are the characters
// a Latin keyboard types ("R" with Shift is ㄲ).
class HangulComposer {
  public:
    HangulComposer();
    ~HangulComposer();
    HangulComposer(const HangulComposer&) = delete;
    HangulComposer& operator=(const HangulComposer&) = delete;

    // One key; returns the syllables it committed (none, one, or, for a key that is not a
    // letter of the keyboard, whatever was being composed). False in `took` when the key is no
    // letter of the keyboard.
    std::vector<std::string> Key(char ascii, bool* took = nullptr);
    // The syllable being composed, as it stands (a lone jamo while it is one); empty for none.
    std::string Composing() const;
    bool IsComposing() const { return !Composing().empty(); }
    // Takes back the last jamo; false when nothing was being composed.
    bool Backspace();
    // Ends the syllable being composed and returns it (empty for none).
    std::string Commit();
    // Forgets what was being composed.
    void Clear();

  private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace ww
