#pragma once

// Keeps every text of a screen legible on what is drawn behind it: at least 4.5:1 contrast
// (3:1 for large text), WCAG's measure, from the colours of the shapes beneath. A colour that
// falls short is moved towards the ink or towards white, whichever side gains, just far enough;
// the colour the screen set is remembered, so a later background starts from it again. The
// icons on buttons are held to 3:1 against the button, as large text is.

#include <unordered_map>

#include "platform/Geometry.h"

namespace ww {

class Node;
class Label;

// WCAG's contrast ratio of two colours (1 to 21).
double ContrastOf(Color a, Color b);
// The contrast a text of this size needs: 3:1 when large (60 units, or 47 bold), else 4.5:1.
double NeededContrast(float fontSize, bool bold);

class Legibility {
  public:
    // Adjusts every shown label below `root`; `canvas` is what the screen is drawn over.
    void Apply(const Node& canvas, const Node& root);

  private:
    struct Memory {
        Color authored;
        Color shown;
    };
    std::unordered_map<const void*, Memory> memory_;  // by label or icon picture
};

}  // namespace ww
