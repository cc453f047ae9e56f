#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Figure.h"
#include "scene/Builder.h"
#include "scene/Content.h"
#include "scene/GameScene.h"

namespace ww {

class TimeLimitBar;

class GameController;
class DataController;
class UIManager;
class Node;
class Label;
class RewardManager;

// Owns what the scene's components point at for the whole run: the content and the figures.
class ContentHolder : public Component {
  public:
    GameContent content;
    FigureLibrary figures;
    SceneSettings settings;
};

// What the screen builders share while the scene is put together.
struct SceneContext {
    Scene* scene = nullptr;
    Node* canvas = nullptr;
    ContentHolder* holder = nullptr;
    GameController* hub = nullptr;
    DataController* records = nullptr;
    UIManager* navigator = nullptr;

    const GameContent& content() const { return holder->content; }
    const FigureAsset* Figure(const std::string& name) const;
    // One of the interface's icons, in its own colours or in `ink`.
    Sprite Icon(const std::string& name) const;
    Sprite Icon(const std::string& name, Color ink) const;
};

// A full-screen panel under the canvas with the word mode's background; its screen changes
// the background with the mode when it is shown.
Node& AddScreen(SceneContext& context, const std::string& name);

// Builders of the screens, each adding its panel under the canvas.
Node& BuildStartPanel(SceneContext& context);
Node& BuildFadePanel(SceneContext& context);
// The banner that says, once, that progress cannot be saved and where.
Node& BuildSaveNotice(SceneContext& context);
// The keyboard's focus ring, drawn over everything, and the focus that places it.
Node& BuildFocusRing(SceneContext& context);
// The lobby, the stage list over it, and the two study lists (the whole section, one stage).
Node& BuildLobbyPanel(SceneContext& context);
Node& BuildSectionPanel(SceneContext& context);
Node& BuildAllStudyPanel(SceneContext& context);
Node& BuildStudyPanel(SceneContext& context);
// After the stage: the reward buttons' services (first, so the screens can reach them), the
// results screen, the unlock panel, the fish panel, and the consent form over everything.
RewardManager& BuildRewardServices(SceneContext& context);
Node& BuildBridgePanel(SceneContext& context, RewardManager& rewards);
Node& BuildTicketUsePanel(SceneContext& context);
Node& BuildInfoPanel(SceneContext& context, RewardManager& rewards);
Node& BuildConsentPanel(SceneContext& context);
// The time bar of a question, as the quiz and the listening game show it: a track, the slider
// that keeps the value and the fill that draws it, wired into `bar`.
void AddTimeBar(Node& parent, TimeLimitBar& bar, float x, float y, float w, float h);
// The listening game.
Node& BuildMiniGamePanel(SceneContext& context);
// The lobby's menus: the options (over the lobby, in its place), the cat house and the
// achievements (both over the lobby). Built after the lobby and the stage list, whose cats
// the house re-skins.
Node& BuildOptionPanel(SceneContext& context);
Node& BuildHousePanel(SceneContext& context);
Node& BuildArchivementPanel(SceneContext& context);
// The number of stages of the content's largest section: the stage list and the whole-section
// list hold enough entries for it.
size_t LargestSectionStageCount(const GameContent& content);
// The quiz screen with its board, cat, time bar and buttons.
Node& BuildIngamePanel(SceneContext& context);

}  // namespace ww
