#pragma once

// What every shown label must satisfy, measured on the node tree (not on a screenshot): it
// knows its language, it fits its box at its smallest size with the real fonts, and its colour
// stands out from the shape drawn behind it. Every icon shown is one the icon file draws, and
// a button's icon stands out from its button. Emoji show only as the words' pictures: the
// interface draws its own icons.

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
    // The words' pictures: the only emoji a screen may show. Empty: emoji are not checked.
    std::set<std::string> wordPictures;

    // Looks at every label shown below `root`; each fault is noted once per node and kind.
    void Check(const Node& root, const std::string& where);
    const std::vector<std::string>& Faults() const { return faults_; }
    // The names of every icon shown so far.
    const std::set<std::string>& IconsShown() const { return iconsShown_; }

  private:
    void CheckLabel(const Node& root, const Node& node, const Label& label,
                    const std::string& where);
    void CheckIcon(const Node& root, const Node& node, const Sprite& icon,
                   const std::string& where);
    void Note(const Node& node, const std::string& kind, const std::string& text);

    std::unique_ptr<text::Fonts> fonts_;
    std::unique_ptr<text::TextRenderer> renderer_;
    std::set<std::string> noted_;
    std::set<std::string> iconsShown_;
    std::vector<std::string> faults_;
};

}  // namespace ww::test
