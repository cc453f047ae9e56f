// The quiz screen: the sky, the row of eight marks, the board, the quiz cat at its keyboard,
// the time bar, and the four word buttons or the twelve letter buttons.
#include <string>

#include "core/GameController.h"
#include "data/DataController.h"
#include "data/LetterTwins.h"
#include "platform/Figure.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "quiz/BoardController.h"
#include "quiz/CharGameSlot.h"
#include "quiz/InGameController.h"
#include "quiz/InGameSlot.h"
#include "quiz/LetterTyping.h"
#include "quiz/PawletController.h"
#include "quiz/QuizPanelUI.h"
#include "quiz/TimeLimitBar.h"
#include "scene/Builder.h"
#include "scene/SceneParts.h"
#include "ui/UIManager.h"

namespace ww {

using namespace ui_build;

namespace {

constexpr Color kButtonFace = Color::Hex(0xFFFFFF);
constexpr Color kButtonFaceBottom = Color::Hex(0xFFF1E2);
constexpr Color kButtonEdge = Color::Hex(0xFFC9A3);

// The text of a word button: up to two lines in the player's language.
Label& AddButtonText(Node& button, float size, float w, float h) {
    // The text box is centred and inset by 18 at the sides and 10 above and below: a 440 by 196
    // button gets a box of 404 by 176.
    Label& text =
        AddText(button, "Text", "", size, palette::kInk, w / 2, h / 2, w - 36, h - 20, true);
    text.wrap = true;
    return text;
}

// Needs quiz.nonHighLightSprite to be set already, since the faces take it here. Each holder is as
// large as the container and centred in it, so button positions inside a holder are also positions
// inside the container.
void AddWordButtons(Node& container, InGameController& quiz) {
    constexpr float kW = 440, kH = 196;
    const float xs[2] = {265, 735};
    const float ys[2] = {110, 340};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Word" + std::to_string(i);
        Node& holder = AddBox(container, name, 500, 225, 1000, 450);
        // The remainder picks the column and the quotient the row: i = 2 gives 265 and 340, the
        // lower left. No press action is passed yet, because the slot that handles it can only be
        // added once the button's node exists.
        ButtonParts parts =
            AddRaisedButton(holder, "Button", xs[i % 2], ys[i / 2], kW, kH, kButtonEdge, nullptr);
        parts.picture->sprite = quiz.nonHighLightSprite;
        parts.button->disabledTint = Color::White();  // a resting button keeps its look
        InGameSlot& slot = parts.node->AddComponent<InGameSlot>();
        slot.choiceButton = parts.button;
        slot.background = parts.picture;
        slot.choiceText = &AddButtonText(*parts.node, 54, kW, kH);
        slot.choiceTextGO = &slot.choiceText->node();
        // Built locked, so a press does nothing until interactable is set. The white disabled tint
        // above keeps this state from showing.
        parts.button->interactable = false;
        parts.button->OnPress([s = &slot] { s->OnSelect(); });
    }
}

// Same scheme as the word buttons, four to a row, and it needs quiz.charNonHighLightSprite
// beforehand.
void AddLetterButtons(Node& container, InGameController& quiz) {
    constexpr float kW = 206, kH = 146;
    for (size_t i = 0; i < kLetterButtons; ++i) {
        const float x = 140 + 240 * static_cast<float>(i % 4);
        // The division is done on integers before the cast, which yields a whole row number. For i
        // = 7 the column is 3 and the row 1, so x is 860 and y is 250.
        const float y = 85 + 165 * static_cast<float>(i / 4);
        Node& holder = AddBox(container, "Letter" + std::to_string(i), 500, 250, 1000, 500);
        ButtonParts parts = AddRaisedButton(holder, "Button", x, y, kW, kH, kButtonEdge, nullptr);
        parts.picture->sprite = quiz.charNonHighLightSprite;
        parts.button->disabledTint = Color::White();
        // Must come before the GetComponent call below, which fetches this Trigger for the slot's
        // animator.
        parts.node->AddComponent<Trigger>();
        CharGameSlot& slot = parts.node->AddComponent<CharGameSlot>();
        slot.choiceButton = parts.button;
        slot.background = parts.picture;
        slot.animator = parts.node->GetComponent<Trigger>();
        slot.charText = &AddText(*parts.node, "Text", "", 84, palette::kInk, kW / 2, kH / 2,
                                 kW - 20, kH - 12, true);
        // A button holds a letter, not a phrase, so it stays on one line. The language is pinned
        // to Korean, whatever language the player has chosen for the rest of the screen.
        slot.charText->wrap = false;
        slot.charText->language = Label::kKorean;
        slot.choiceTextGO = &slot.charText->node();
        parts.button->interactable = false;
        parts.button->OnPress([s = &slot] { s->OnSelect(); });
    }
}

}  // namespace

// Serves both the quiz and the mini game. The caller supplies an existing TimeLimitBar; its
// slider, fill and gradient are overwritten here, and the visible nodes go under parent.
void AddTimeBar(Node& parent, TimeLimitBar& bar, float x, float y, float w, float h) {
    Node& track = AddBox(parent, "TimeBar", x, y, w, h);
    AddPicture(track, RoundBox("time-track", Color{1, 1, 1, 0.75f}, Color{1, 1, 1, 0.6f}, h / 2,
                               Color::Hex(0xE3C3A5), 3))
        .hitTarget = false;
    // The slider only keeps the value; the fill below draws it.
    Slider& slider = track.AddComponent<Slider>();
    slider.backColor = Color{0, 0, 0, 0};
    slider.fill = Gradient{{{0.0f, Color{0, 0, 0, 0}}}};
    // The range runs from 0 to 50 and the value starts at the top, which matches the full-width
    // fill and its first colour below.
    slider.minValue = 0.0f;
    slider.maxValue = 50.0f;
    slider.value = 50.0f;
    Node& fill = track.AddChild("Fill");
    // Anchor and pivot both sit at the middle of the left edge, so narrowing the fill pulls in its
    // right end while the left end stays 6 from the track's edge. An 800 by 46 track gets a fill
    // of 788 by 32.
    fill.anchor = {0.0f, 0.5f};
    fill.pivot = {0.0f, 0.5f};
    fill.position = {6.0f, 0.0f};
    fill.size = {w - 12.0f, h - 14.0f};
    // The sprite is plain white so that the colour set on the picture alone decides what is seen.
    Picture& fillImg =
        AddPicture(fill, RoundBox("time-fill", Color::White(), Color::White(), (h - 14.0f) / 2));
    fillImg.hitTarget = false;
    bar.slider = &slider;
    bar.fillImg = &fillImg;
    bar.fillGO = &fill;
    // Green while there is time, through yellow, to red at the end.
    bar.gradient = Gradient{{{0.0f, Color::Hex(0xFF5A5F)},
                             {0.45f, Color::Hex(0xFFC93C)},
                             {1.0f, Color::Hex(0x5CCB8A)}}};
    fillImg.color = bar.gradient.Evaluate(1.0f);
}

// Order matters here: the sprites are stored in the InGameController before the marks and buttons
// are built, because those read them at once. The screen's parts are then handed to the controller
// as pointers into this tree.
Node& BuildIngamePanel(SceneContext& context) {
    DataController& records = *context.records;
    UIManager* nav = context.navigator;

    Node& panel = AddScreen(context, "IngamePanel");
    // Relies on AddScreen having put a Picture on the panel, since the result is dereferenced
    // unchecked. The panel UI and the quiz share this one picture.
    Picture& background = *panel.GetComponent<Picture>();
    InGameController& quiz = panel.AddComponent<InGameController>();
    QuizPanelUI& screen = panel.AddComponent<QuizPanelUI>();
    screen.bgImg = &background;
    screen.inGameController = &quiz;
    screen.leaveAction = [nav] { nav->LeaveStage(); };
    quiz.backgroundImg = &background;

    // The looks of the buttons and the marks.
    quiz.nonHighlightColor = palette::kInk;
    quiz.highLightColor = palette::kWhite;
    quiz.nonHighLightSprite =
        RoundBox("word-plain", kButtonFace, kButtonFaceBottom, 48, kButtonEdge, 4);
    quiz.highLightSprite = RoundBox("word-lit", palette::kMint, palette::kMintDark, 48,
                                    Shade(palette::kMintDark, 0.85f), 4);
    quiz.charNonHighLightSprite =
        RoundBox("letter-plain", kButtonFace, kButtonFaceBottom, 40, kButtonEdge, 4);
    quiz.charHighLightSprite = RoundBox("letter-lit", palette::kMint, palette::kMintDark, 40,
                                        Shade(palette::kMintDark, 0.85f), 4);
    quiz.defaultAnswerSprite = Circle("mark-plain", Color{1, 1, 1, 0.55f}, Color{1, 1, 1, 0.9f}, 5);
    quiz.correctSprite = context.Icon("mark-right");
    quiz.wrongSprite = context.Icon("mark-wrong");

    // The sky over the board, by mode: a day sky, a night sky.
    quiz.skyPanelSprites = {RoundBox("sky-day", Color::Hex(0x9FD6FA), Color::Hex(0xFFF3DE), 0),
                            RoundBox("sky-night", Color::Hex(0x1C2340), Color::Hex(0x4A4F8C), 0)};
    Node& sky = AddBox(panel, "Sky", 500, 400, 1000, 800);
    quiz.skyPanelImg = &AddPicture(sky, quiz.skyPanelSprites[0]);
    quiz.skyPanelImg->hitTarget = false;

    Node& marks = AddBox(panel, "Marks", 500, 80, 920, 100);
    for (int i = 0; i < 8; ++i) {
        // Subtracting 3.5 centres the eight marks on 460, the middle of the 920 wide row: the
        // first lands at 82 and the last at 838. They are stored from left to right, so an index
        // in answerImages is also a place in the row.
        Node& mark = AddBox(marks, "Mark" + std::to_string(i), 460 + (i - 3.5f) * 108, 50, 82, 82);
        Picture& picture = AddPicture(mark, quiz.defaultAnswerSprite);
        picture.hitTarget = false;
        quiz.answerImages.push_back(&picture);
    }

    Node& boardNode = AddBox(panel, "Board", 500, 440, 900, 560);
    // With no board assets loaded the display is created with a null asset, so the node and its
    // BoardController still exist.
    const FigureAsset* firstBoard =
        records.boardSkeletonDataAsset.empty() ? nullptr : records.boardSkeletonDataAsset.front();
    boardNode.AddComponent<FigureDisplay>(firstBoard);
    BoardController& board = boardNode.AddComponent<BoardController>();
    board.inGameController = &quiz;
    quiz.boardController = &board;

    Node& cat = AddBox(panel, "Pawlet", 500, 838, 330, 330);
    cat.AddComponent<FigureDisplay>(context.Figure("pawlet"));
    quiz.pawletController = &cat.AddComponent<PawletController>();

    quiz.timeLimitBar = &panel.AddChild("TimeLimitBar").AddComponent<TimeLimitBar>();
    screen.timeIcon =
        AddIcon(panel, "TimeIcon", context.Icon("clock"), 78, 1022, 72).GetComponent<Picture>();
    screen.nightIconInk = palette::kCream;
    AddTimeBar(panel, *quiz.timeLimitBar, 530, 1022, 800, 46);

    Node& words = AddBox(panel, "WordButtons", 500, 1330, 1000, 450);
    quiz.ingameSlotPanel = &words;
    quiz.parantTransform = &words;
    AddWordButtons(words, quiz);

    Node& letters = AddBox(panel, "LetterButtons", 500, 1330, 1000, 500);
    quiz.charGameSlotPanel = &letters;
    quiz.charParantTransform = &letters;
    AddLetterButtons(letters, quiz);
    // Words and letters share the centre 500, 1330 and would overlap, so one set at a time should
    // be active. The quiz starts with the words.
    letters.SetActive(false);

    // The syllable being typed, beside the cat, as it grows jamo by jamo.
    LetterTyping& typing = panel.AddComponent<LetterTyping>();
    typing.inGameController = &quiz;
    Node& bubble = AddBox(panel, "Composing", 800, 830, 230, 190);
    AddPicture(bubble,
               RoundBox("composing", palette::kWhite, kButtonFaceBottom, 48, palette::kMintDark, 6))
        .hitTarget = false;
    typing.composingText =
        &AddText(bubble, "Text", "", 120, palette::kInk, 115, 95, 210, 170, true);
    typing.composingText->wrap = false;
    // Points at the bubble, not at the text inside it, so switching it off takes the frame away
    // together with the syllable.
    typing.composingGO = &bubble;
    bubble.SetActive(false);
    screen.letterTyping = &typing;
    return panel;
}

}  // namespace ww
