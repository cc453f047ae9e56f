/*
 * Builds the mini game screen as one tree of nodes and wires it for play. MiniGamePanelUI receives
 * the captions and the back action, while MiniGameController receives the lives, studio, time bar,
 * frames and boards. Presses leave along three paths: back and HOME go to the UIManager, START and
 * RETRY go to GameStart, and a picture goes to OnSelect of its own slot. The picture grid, start
 * board and end board share one rectangle, so their active flags and order decide what the player
 * sees. Components hold plain pointers into the tree and must not outlive it.
 */
#include "core/GameController.h"
#include "data/DataController.h"
#include "minigame/MiniGameController.h"
#include "minigame/MiniGamePanelUI.h"
#include "minigame/MiniGameSlot.h"
#include "minigame/StudioController.h"
#include "platform/Figure.h"
#include "quiz/TimeLimitBar.h"
#include "scene/Builder.h"
#include "scene/SceneParts.h"
#include "ui/UIManager.h"

namespace ww {

using namespace ui_build;

namespace {

constexpr Color kCard = Color::Hex(0xFFFDF8);
constexpr Color kCardBottom = Color::Hex(0xFFF1E0);

// Puts the FigureDisplay on the node before returning it, so a controller the caller adds
// afterwards sits beside a display that already exists. The name labels the node; the figure
// string picks the asset.
Node& AddFigure(SceneContext& context, Node& parent, const std::string& name,
                const std::string& figure, float x, float y, float w, float h) {
    Node& node = AddBox(parent, name, x, y, w, h);
    node.AddComponent<FigureDisplay>(context.Figure(figure));
    return node;
}

}  // namespace

Node& BuildMiniGamePanel(SceneContext& context) {
    // The press handlers copy this pointer instead of capturing context, which is only borrowed
    // for the duration of the call. The UIManager therefore has to live as long as the panel.
    UIManager* nav = context.navigator;
    DataController& records = *context.records;

    Node& panel = AddScreen(context, "MiniGamePanel");
    MiniGamePanelUI& screen = panel.AddComponent<MiniGamePanelUI>();
    screen.bgImg = panel.GetComponent<Picture>();
    screen.backAction = [nav] { nav->CloseMiniGamePanel(); };
    MiniGameController& game = panel.AddComponent<MiniGameController>();
    screen.miniGameController = &game;
    game.uIManager = nav;
    game.miniBaseData = context.content().mini;
    MiniGameController* controller = &game;

    // Header: back, title, lives.
    AddRoundButton(panel, "BackButton", 80, 80, 100, palette::kCoral, context.Icon("back"),
                   [nav] { nav->CloseMiniGamePanel(); });
    screen.titleText =
        &AddText(panel, "Title", "MINI GAME", 60, palette::kCoralDark, 430, 80, 520, 90, true);
    Node& lives = AddFigure(context, panel, "Lives", "lives", 830, 80, 300, 300);
    game.lifePanelController = &lives.AddComponent<LifePanelController>();

    // The studio: the cat at its desk, the radio on the shelf beside it.
    Node& stage = AddBox(panel, "Studio", 500, 470, 940, 560);
    AddPicture(stage, RoundBox("studio-wall", Color::Hex(0xFFE9D2), Color::Hex(0xFFD9BC), 48,
                               Color::Hex(0xF3C7A2), 5))
        .hitTarget = false;
    Node& shelf = AddBox(stage, "Shelf", 780, 190, 240, 18);
    AddPicture(shelf, RoundBox("shelf", Color::Hex(0xC98B5A), Color::Hex(0xA86E43), 9)).hitTarget =
        false;
    Node& radio = AddFigure(context, stage, "Radio", "radio", 780, 120, 170, 170);
    radio.AddComponent<RadioController>();
    Node& studio = AddFigure(context, stage, "StudioCat", "studio", 430, 300, 540, 540);
    StudioController& studioCat = studio.AddComponent<StudioController>();
    studioCat.miniGameController = controller;
    // The link goes both ways: the studio cat reaches the game through miniGameController, and the
    // game reaches the cat here.
    game.studioController = &studioCat;

    // The component sits on a node of its own and must exist before AddTimeBar, which draws the
    // track under the panel and stores the slider, fill and gradient in it.
    game.timeLimitBar = &panel.AddChild("TimeLimitBar").AddComponent<TimeLimitBar>();
    AddTimeBar(panel, *game.timeLimitBar, 500, 800, 860, 56);

    // The four pictures, two by two, with the stamp over them.
    Node& grid = AddBox(panel, "Choices", 500, 1170, 900, 660);
    game.parantTransform = &grid;
    // Set before the loop below, because each choice takes its first background from nomalFrame.
    // The highlight frame keeps the corner radius of 40 and doubles the edge from 6 to 12.
    game.nomalFrame = RoundBox("choice-frame", kCard, kCardBottom, 40, palette::kPeach, 6);
    game.highlightFrame = RoundBox("choice-frame-right", Color::Hex(0xFFF4C2), Color::Hex(0xFFE38A),
                                   40, palette::kGold, 12);
    for (int k = 0; k < 4; ++k) {
        // Positions are centres inside the grid. For k = 3 they are 675 and 495, the lower right
        // cell; at 420 by 310 the cells leave 30 between columns and 20 between rows.
        const float x = k % 2 == 0 ? 225.0f : 675.0f;
        const float y = k < 2 ? 165.0f : 495.0f;
        Node& choice = AddBox(grid, "Choice" + std::to_string(k), x, y, 420, 310);
        MiniGameSlot& slot = choice.AddComponent<MiniGameSlot>();
        slot.background = &AddPicture(choice, game.nomalFrame);
        Button& button = choice.AddComponent<Button>();
        button.disabledTint = Color::White();  // between questions the frames stay light
        slot.choiceButton = &button;
        Node& picture = AddBox(choice, "Picture", 210, 155, 240, 240);
        // Starts with an empty sprite. The picture covers the middle of the button, so its hit
        // target is turned off to let presses there reach the button.
        slot.choiceImg = &AddPicture(picture, Sprite{});
        slot.choiceImg->hitTarget = false;
        slot.choiceImgGO = &picture;
        // Copies the slot's address, so every button keeps its own slot after the loop's reference
        // has gone out of scope.
        button.OnPress([s = &slot] { s->OnSelect(); });
    }
    Node& marker = AddFigure(context, grid, "Marker", "marker", 450, 330, 420, 420);
    game.markerController = &marker.AddComponent<MarkerController>();

    // The start board: what to do, and the start button.
    Node& start = AddBox(panel, "StartBoard", 500, 1170, 900, 660);
    AddPicture(start, RoundBox("mini-start", kCard, kCardBottom, 48, palette::kPeach, 6));
    AddIcon(start, "Headphones", context.Icon("headphones", palette::kSkyDark), 450, 170, 170);
    game.minigameStartTitle =
        &AddText(start, "Instruction", "Listen to the sound and guess the picture.", 44,
                 palette::kInk, 450, 350, 800, 150, true);
    ButtonParts startButton = AddButton(start, "StartButton", 450, 550, 420, 120, palette::kCoral,
                                        "START", 52, [controller] { controller->GameStart(); });
    screen.startCaption = startButton.label;
    game.minigameStartBoard = &start;

    // The end board: the stars, the count, play again or go home.
    Node& end = AddBox(panel, "EndBoard", 500, 1170, 900, 660);
    AddPicture(end, RoundBox("mini-end", kCard, kCardBottom, 48, palette::kPeach, 6));
    Node& grade = AddBox(end, "Grade", 450, 150, 420, 190);
    // With no star sprites loaded, an empty sprite stands in, as reading index 0 of an empty
    // vector would be undefined.
    game.startBaseSprite = records.starSprites.empty() ? Sprite{} : records.starSprites[0];
    game.resultStartImg = &AddPicture(grade, game.startBaseSprite);
    game.resultStartImg->hitTarget = false;
    game.answerCountText =
        &AddText(end, "Count", "0 / 20", 84, palette::kCoralDark, 450, 330, 600, 120, true);
    // Calls the same GameStart as the start board, so that method has to work both for a first
    // game and after a finished one.
    ButtonParts retry = AddButton(end, "RetryButton", 230, 540, 360, 120, palette::kMintDark,
                                  "RETRY", 46, [controller] { controller->GameStart(); });
    ButtonParts home = AddButton(end, "HomeButton", 670, 540, 360, 120, palette::kSkyDark, "HOME",
                                 46, [nav] { nav->CloseMiniGamePanel(); });
    screen.retryCaption = retry.label;
    screen.homeCaption = home.label;
    game.minigameEndBoard = &end;
    end.SetActive(false);
    return panel;
}

}  // namespace ww
