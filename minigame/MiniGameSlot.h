/*
 * Declares a picture button that holds both its own word and the question's answer, so it can
 * judge a tap and mark itself without asking the controller which slot is right.
 */
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Sprite.h"

namespace ww {

class GameController;
class MiniGameController;
class Node;
class Picture;
class Button;

// One of the four picture buttons of the listening game.
class MiniGameSlot : public Component {
  public:
    GameController* gcInstance = nullptr;
    // The current question's answer, compared with myWord in OnSelect and HighLight.
    std::string backupAnswer;
    MiniGameController* miniGameController = nullptr;
    // Switched on and off to show the picture; its active state also decides whether a tap counts.
    Node* choiceImgGO = nullptr;
    Picture* choiceImg = nullptr;
    Button* choiceButton = nullptr;
    Picture* background = nullptr;
    std::string myWord;

    void SetInitSlotWord(const Sprite& newSprite, const std::string& newAnswer,
                         MiniGameController* controller, const std::string& newWord);
    void SetSlotWord(const Sprite& newSprite, const std::string& newAnswer,
                     const std::string& newWord);
    void ShowImage();
    void HideImage();
    void EnableButton();
    void DisableButton();
    void ShowSlotUI();
    void HideSlot();
    void HighLight();
    void DeHighLight();
    // The button's tap.
    void OnSelect();
};

}  // namespace ww
