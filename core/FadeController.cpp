/*
 * Start sets the panel's alpha to the end the fade begins from; the tween then moves it to the
 * other end and calls EndFade.
 */
#include "core/FadeController.h"

#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace ww {

void FadeController::Start() {
    if (!fadePanelCanvas) return;
    if (isIn) {
        fadePanelCanvas->alpha = 1.0f;
        if (isAutoCast) FadeIn();
    } else {
        fadePanelCanvas->alpha = 0.0f;
        if (isAutoCast) FadeOut();
    }
}

void FadeController::FadeIn() {
    if (!fadePanelCanvas) return;
    // EndFade leaves this node inactive, so a repeated fade has to switch it on again first.
    fadePanelCanvas->node().SetActive(true);
    Tweens::Of(scene()).FadeTo(*fadePanelCanvas, 0.0f, fadeTime, [this] { EndFade(); });
}

void FadeController::FadeOut() {
    if (!fadePanelCanvas) return;
    fadePanelCanvas->node().SetActive(true);
    Tweens::Of(scene()).FadeTo(*fadePanelCanvas, 1.0f, fadeTime, [this] { EndFade(); });
}

void FadeController::EndFade() {
    if (fadePanelCanvas) fadePanelCanvas->node().SetActive(false);
}

}  // namespace ww
