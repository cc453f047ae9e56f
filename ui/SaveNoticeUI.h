#pragma once

#include "platform/Component.h"

namespace ww {

class Label;

// Tells the player, once a run, that progress cannot be saved and where: at start-up when the
// data folder cannot be written, or at the first save that fails for that reason.
class SaveNoticeUI : public Component {
  public:
    Label* noticeText = nullptr;
    float showSeconds = 8.0f;

    void Wake() override;
    void Start() override;
    bool HasShown() const { return shown_; }

  private:
    void Check();
    bool shown_ = false;
};

}  // namespace ww
