/*
 * Turns the time left into slider value, fill colour and fill width; each change of value ends in
 * FitFill, which needs the unshortened width.
 */
#include "quiz/TimeLimitBar.h"

#include "core/GameController.h"
#include "platform/Node.h"

namespace ww {

namespace {
constexpr float kFullTenths = 50.0f;
}

void TimeLimitBar::Start() {
    // Taken before the bar counts down, because FitFill scales from this width and not from the
    // current one.
    if (fillGO) fullWidth_ = fillGO->size.x;
    Listen(GameController::instance->onStartGame, [this] { TimeLimitFirstView(); });
}

void TimeLimitBar::TimeLimitFirstView() {
    if (!slider) return;
    slider->maxValue = kFullTenths;
    slider->value = kFullTenths;
    if (fillImg) fillImg->color = gradient.Evaluate(1.0f);
    FitFill();
}

void TimeLimitBar::InitMaxTime() {
    TimeLimitFirstView();
    ShowFillBar();
}

void TimeLimitBar::SetTime(int newTimeRemaining) {
    if (!slider) return;
    slider->value = static_cast<float>(newTimeRemaining);
    if (fillImg) fillImg->color = gradient.Evaluate(slider->NormalizedValue());
    FitFill();
}

void TimeLimitBar::ShowFillBar() {
    if (fillGO) fillGO->SetActive(true);
}

void TimeLimitBar::HideFillBar() {
    if (fillGO) fillGO->SetActive(false);
}

void TimeLimitBar::FitFill() {
    if (!fillGO || !slider) return;
    if (fullWidth_ <= 0.0f) fullWidth_ = fillGO->size.x;
    // At a normalized value of 0.5, a full width of 300 gives a fill of 150.
    fillGO->size.x = fullWidth_ * slider->NormalizedValue();
}

}  // namespace ww
