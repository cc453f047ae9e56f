#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "ui/Legibility.h"

namespace ww {

class GameController;
class DataController;
class Node;
class Picture;
class Label;
class Button;

// The base of every screen. Its life: `isFirst` keeps the panel from reacting to the activation
// before its set-up; the set-up at start-up takes the hub and the records, lets the screen make
// its references and subscriptions (SetUp) and hides the panel; every later showing refreshes
// the whole screen from the records (Refresh). A screen keeps no state between showings.
class PanelUI : public Component {
  public:
    GameController* gcInstance = nullptr;
    DataController* dcInstance = nullptr;
    bool isFirst = true;
    // The full-screen background that follows the mode, where the screen has one.
    Picture* bgImg = nullptr;
    // What Escape does on this screen when the screen has no rule of its own (usually the
    // navigator's close operation). Empty: Escape does nothing here.
    std::function<void()> backAction;

    void Start() final;
    void Enabled() final;

    // Escape on this screen; true when the screen did something with it.
    virtual bool Back();
    // The pressable controls in reading order, for keyboard focus: by default every active,
    // interactable button below the panel, row by row from the top, each row left to right
    // (right to left in Persian).
    virtual std::vector<Button*> FocusOrder() const;
    // A key this screen gives a meaning of its own (number keys, typing), before the focus
    // and Escape see it; true when the screen used it.
    virtual bool TakeKey(const std::string& key);
    // Text as the keyboard or an input method sends it; true when the screen used it.
    virtual bool TakeText(const std::string& text);

    // Every showing keeps the screen's texts legible on what lies behind them. Whatever sets a
    // text's colour or the shape behind it while the screen is shown (a highlight, a switch,
    // the mode) calls this at once for the part it changed; the screen showing `changed`
    // checks its texts there as a showing would.
    static void KeepLegible(const Node& changed);
    // Puts `sprite` on a picture of a shown screen in the screen's present reading direction
    // (a Refresh works on the authored layout and needs no help).
    static void ShowPicture(Picture& picture, Sprite sprite);

  protected:
    virtual void SetUp() {}
    virtual void Refresh() {}

    // The screen in its authored left-to-right layout, or in the player's reading direction
    // (mirrored for Persian). Every showing refreshes between the two, so Refresh always works
    // on the authored places; a screen that refreshes while shown does the same.
    void Unmirror();
    void FollowReadingDirection();

    // The mode's background on `bgImg` (the word mode's or the letter mode's).
    void SetBG();
    void SetBG(int mode);
    // The text of `key` in the player's language: the English literal for language 1 where the
    // screen has one, else the translation table's text. The label also takes the language.
    void Localize(Label* label, const std::string& key,
                  const std::string& englishLiteral = "") const;
    std::string Localized(const std::string& key, const std::string& englishLiteral = "") const;

  private:
    bool mirrored_ = false;
    Legibility legibility_;
};

}  // namespace ww
