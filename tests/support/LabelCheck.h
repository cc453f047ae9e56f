#pragma once

// What every shown label must satisfy, measured on the node tree (not on a screenshot): it
// knows its language, it fits its box at its smallest size with the real fonts, and its colour
// stands out from the shape drawn behind it.

#include <SDL_ttf.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Widgets.h"
#include "render/text/Fonts.h"
#include "render/text/TextFit.h"
#include "render/text/TextRenderer.h"

namespace ww::test {

// WCAG's contrast ratio of two colours (1 to 21).
double ContrastRatio(Color a, Color b);

class LabelCheck {
  public:
    LabelCheck();
    ~LabelCheck();
    bool Ready(std::string* error);
    bool checkLanguage = true;
    bool checkContrast = true;

    // Looks at every label shown below `root`; each fault is noted once per node and kind.
    void Check(const Node& root, const std::string& where);
    const std::vector<std::string>& Faults() const { return faults_; }

  private:
    void CheckLabel(const Node& root, const Node& node, const Label& label,
                    const std::string& where);
    void Note(const Node& node, const std::string& kind, const std::string& text);

    std::unique_ptr<text::Fonts> fonts_;
    std::unique_ptr<text::TextRenderer> renderer_;
    std::set<std::string> noted_;
    std::vector<std::string> faults_;
};

}  // namespace ww::test
