#pragma once

#include "platform/Component.h"

namespace ww {

class Group;

// Fades a full-screen panel in or out once at start-up, then hides the panel.
class FadeController : public Component {
  public:
    bool isIn = true;
    bool isAutoCast = true;
    Group* fadePanelCanvas = nullptr;
    float fadeTime = 0.5f;

    void Start() override;
    void FadeIn();
    void FadeOut();
    void EndFade();
};

}  // namespace ww
