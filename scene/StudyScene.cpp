// The two study lists: every word of a section, and the four words of one stage.
#include <algorithm>

#include "core/GameController.h"
#include "data/DataController.h"
#include "data/SectionText.h"
#include "platform/Figure.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "scene/Builder.h"
#include "scene/SceneParts.h"
#include "scene/ScrollList.h"
#include "ui/AllStudyPanelUI.h"
#include "ui/AllStudySlotUI.h"
#include "ui/LobbyCatController.h"
#include "ui/StudyPanelUI.h"
#include "ui/StudySlot.h"
#include "ui/UIManager.h"

namespace ww {

using namespace ui_build;

namespace {

// The two ends of the card gradient, shared by the word cards and the study header; at 0.95 alpha
// a little of the background shows through.
constexpr Color kCard{1.0f, 1.0f, 1.0f, 0.95f};
constexpr Color kCardBottom = Color::Hex(0xFFF6EC, 0.95f);
constexpr Color kPictureBack = Color::Hex(0xFFEBD6);
// The sound icon while its word plays.
constexpr Color kPlaying{0.55f, 0.55f, 0.55f, 0.6f};

// Makes an empty label, since the slot that owns the card supplies the text later. Wrapping is
// off, so each text keeps to one line, and `align` is left-hand unless the caller passes something
// else.
Label& AddLeftText(Node& parent, const std::string& name, float size, Color color, float x, float y,
                   float w, float h, bool bold, TextAlign align = TextAlign::Left) {
    Label& label = AddText(parent, name, "", size, color, x, y, w, h, bold);
    label.align = align;
    label.wrap = false;
    return label;
}

// The parts every word card has, whichever list it belongs to.
struct WordCard {
    // These pointers do not own anything: they refer to the card's node and to components on it or
    // below it, and hold only as long as that node does.
    Node* node;
    Picture* picture;
    Label* korean;
    Label* romanization;
    Label* translation;
    Button* sound;
    Picture* soundIcon;
};

// Sizes and centre heights of a card's parts, measured from the card's top left corner. The fields
// are filled by position in the builders below, so their order must not change without changing
// those lists too.
struct CardLayout {
    float width, height;
    float pictureSize;
    float koreanSize, koreanY;
    float romanizationSize, romanizationY;
    float translationSize, translationY, translationH;
    float soundSize;
};

// Builds the card from its layout alone and returns its parts unfilled; AddWordSlot then ties them
// to a slot. Picture, text column and sound button are placed from the left, the middle and the
// right, so a new width changes only the text column.
WordCard AddWordCard(Node& parent, const std::string& name, float x, float y, const CardLayout& l,
                     const Sprite& soundIcon) {
    Node& card = AddBox(parent, name, x, y, l.width, l.height);
    AddPicture(card, RoundBox("word-card", kCard, kCardBottom, 44, palette::kPeach, 4));
    const float middle = l.height / 2;
    Node& back =
        AddBox(card, "PictureBack", 20 + l.pictureSize / 2, middle, l.pictureSize, l.pictureSize);
    AddPicture(back, Circle("picture-back", kPictureBack)).hitTarget = false;
    Node& picture = AddBox(back, "Picture", l.pictureSize / 2, l.pictureSize / 2,
                           l.pictureSize * 0.76f, l.pictureSize * 0.76f);
    // The picture starts empty but must exist now, because its component is fetched for the slot a
    // few lines down.
    AddPicture(picture, Sprite{}).hitTarget = false;
    // The text column sits between the picture and the sound button.
    const float textLeft = 40 + l.pictureSize;
    // The 40 is a gap of 20 before the button plus its margin of 20 to the card's edge. For the
    // long list: textLeft is 40 + 132 = 172, the width is 900 - 172 - 112 - 40 = 576, so the
    // column ends at 748 and the button starts at 768.
    const float textWidth = l.width - textLeft - l.soundSize - 40;
    const float textX = textLeft + textWidth / 2;
    WordCard parts{};
    parts.node = &card;
    parts.picture = picture.GetComponent<Picture>();
    parts.korean = &AddLeftText(card, "Korean", l.koreanSize, palette::kInk, textX, l.koreanY,
                                textWidth, l.koreanSize * 1.5f, true);
    parts.korean->language = Label::kKorean;
    parts.romanization =
        &AddLeftText(card, "Romanization", l.romanizationSize, palette::kInkSoft, textX,
                     l.romanizationY, textWidth, l.romanizationSize * 1.45f, false);
    parts.romanization->language = Label::kKorean;  // the sound of the Korean word
    // Auto puts right-to-left translations (Persian) against the right edge of the column.
    parts.translation =
        &AddLeftText(card, "Translation", l.translationSize, palette::kCoralDark, textX,
                     l.translationY, textWidth, l.translationH, false, TextAlign::Auto);
    // No handler is given here, because the slot that plays the sound does not exist yet;
    // AddWordSlot attaches it.
    ButtonParts sound = AddRoundButton(card, "SoundButton", l.width - 20 - l.soundSize / 2, middle,
                                       l.soundSize, palette::kSky, soundIcon, nullptr);
    parts.sound = sound.button;
    // Relies on AddRoundButton naming its icon child "Icon"; with another name there this lookup
    // would not find the picture that the slot recolours.
    parts.soundIcon = sound.node->Find("Icon")->GetComponent<Picture>();
    return parts;
}

}  // namespace

// A study list entry on a word card: the slot, its texts and its sound button.
template <class Slot>
Slot& AddWordSlot(const WordCard& card, const GameContent& content) {
    // Works for any slot type that has these fields and a PlayPhonix method, which lets both lists
    // share one card. The slot sits on the card's own node, above the button that calls it.
    Slot& slot = card.node->AddComponent<Slot>();
    slot.kwordText = card.korean;
    slot.phonixText = card.romanization;
    slot.userText = card.translation;
    slot.soundButton = card.sound;
    slot.soundImg = card.soundIcon;
    slot.disableColor = kPlaying;
    slot.wordImg = card.picture;
    // Only the address is kept, so the content has to outlive the slot; it lives in the scene's
    // ContentHolder.
    slot.pictures = &content.pictures;
    // Captures the slot's address by value; capturing the local reference's surroundings would not
    // survive the return from this function.
    card.sound->OnPress([s = &slot] { s->PlayPhonix(); });
    return slot;
}

// Creates the entries once, enough for the largest section, and leaves their texts empty. The list
// is added before the header so that the header covers it.
Node& BuildAllStudyPanel(SceneContext& context) {
    UIManager* nav = context.navigator;
    const GameContent& content = context.content();

    Node& panel = AddScreen(context, "AllStudyPanel");
    AllStudyPanelUI& list = panel.AddComponent<AllStudyPanelUI>();
    list.backAction = [nav] { nav->CloseAllStudyPanel(); };

    // The list runs from below the header to the bottom of the screen.
    const CardLayout layout{900, 176, 132, 52, 46, 30, 98, 34, 140, 64, 112};
    // Rows are 176 high with a gap of 18, a pitch of 194: the first card is centred at 24 + 88 =
    // 112, the second at 306.
    const ListRows rows{24, layout.height, 18};
    // The lower bound of one stage keeps the list from being built with no entries when the
    // content has no stages. The explicit size_t is needed because the literal 1 is an int and
    // std::max wants one type.
    const size_t entries =
        section_text::kWordsPerStage * std::max<size_t>(1, LargestSectionStageCount(content));
    Node& contents = AddScrollList(panel, list, rows, entries);
    for (size_t i = 0; i < entries; ++i) {
        // The index makes each node's name unique within the list, and CentreY gives the card's
        // centre because boxes are placed by their centre.
        WordCard card = AddWordCard(contents, "Word" + std::to_string(i), 500, rows.CentreY(i),
                                    layout, context.Icon("sound"));
        AddWordSlot<AllStudySlotUI>(card, content);
    }

    // The header lies over the list, so words scrolled past the top go under it.
    Node& header = AddBox(panel, "Header", 500, 125, 1000, 250);
    AddPicture(header, RoundBox("header-band", palette::kCoral, palette::kCoralDark, 0));
    AddRoundButton(header, "TopButton", 80, 125, 96, palette::kPeach, context.Icon("top"),
                   [l = &list] { l->ResetScroll(); });
    AddRoundButton(header, "CloseButton", 920, 125, 96, palette::kPeach, context.Icon("close"),
                   [nav] { nav->CloseAllStudyPanel(); });
    list.titleText =
        &AddText(header, "Title", "PREVIEW", 60, palette::kWhite, 500, 95, 640, 90, true);
    list.subTitleText =
        &AddText(header, "SubTitle", "SEE ALL", 38, palette::kCream, 500, 175, 640, 64, true);
    return panel;
}

// Unlike the whole-section list this one does not scroll: it always has four cards, and everything
// sits at fixed places between the header and the play button.
Node& BuildStudyPanel(SceneContext& context) {
    DataController& records = *context.records;
    UIManager* nav = context.navigator;
    const GameContent& content = context.content();

    Node& panel = AddScreen(context, "StudyPanel");
    StudyPanelUI& study = panel.AddComponent<StudyPanelUI>();
    // The switch's handler below copies this pointer; the component belongs to the panel, which
    // also holds the button.
    StudyPanelUI* ui = &study;
    study.backAction = [nav] { nav->CloseStudyPanel(); };

    // Header card: back, title, where the player is, the stars, the romanization switch.
    Node& header = AddBox(panel, "Header", 500, 185, 940, 320);
    AddPicture(header, RoundBox("study-header", kCard, kCardBottom, 52, palette::kPeach, 5));
    AddRoundButton(header, "BackButton", 72, 72, 96, palette::kCoral, context.Icon("back"),
                   [nav] { nav->CloseStudyPanel(); });
    study.titleText =
        &AddText(header, "Title", "PREVIEW", 60, palette::kCoralDark, 470, 72, 620, 90, true);
    study.sectionText = &AddText(header, "Section", "", 36, palette::kInkSoft, 470, 150, 760, 56);

    Node& stage = AddBox(header, "Stage", 150, 246, 240, 72);
    AddPicture(stage, RoundBox("stage-pill", palette::kCoral, palette::kCoralDark, 36)).hitTarget =
        false;
    study.stageText =
        &AddText(stage, "Text", "STAGE 1", 32, palette::kWhite, 120, 36, 228, 64, true);
    Node& stars = AddBox(header, "Stars", 430, 246, 216, 72);
    // Shows the first star sprite until the panel is given a stage's grade; an empty set of
    // sprites gives an empty picture instead of an access past its end.
    study.starImg =
        &AddPicture(stars, records.starSprites.empty() ? Sprite{} : records.starSprites[0]);
    study.starImg->hitTarget = false;

    ButtonParts romanization =
        AddRaisedButton(header, "RomanizationButton", 750, 242, 330, 84, palette::kSkyDark,
                        [ui] { ui->TogglePhonixOnOff(); });
    Node& icon = AddBox(*romanization.node, "Icon", 46, 42, 64, 64);
    AddPicture(icon, Circle("roman-icon", palette::kWhite)).hitTarget = false;
    AddText(icon, "Text", "Aa", 30, palette::kSkyDark, 32, 30, 64, 50, true);
    // Added after the "Aa" text so that it lies over it; the panel keeps the node itself to show
    // or hide the cross with the setting.
    Node& cross = AddIcon(icon, "Cross", context.Icon("cross"), 32, 32, 56);
    study.xIconGO = &cross;
    study.romanizationText = &AddText(*romanization.node, "Label", "Romanization", 28,
                                      palette::kWhite, 195, 42, 234, 70, true);

    // The four words.
    Node& words = AddBox(panel, "Words", 500, 820, 1000, 870);
    // The cards' parent, from which the box's height follows: four cards of 204 with three gaps of
    // 18 make 870.
    study.parantTransform = &words;
    const CardLayout layout{920, 204, 160, 60, 52, 32, 108, 36, 160, 76, 128};
    for (int i = 0; i < 4; ++i) {
        // Centres fall at 102, 324, 546 and 768; the step of 222 is the card's 204 plus 18. The
        // last card ends at 768 + 102 = 870, the bottom of the box, so a change of height or step
        // needs a change of the box.
        WordCard card = AddWordCard(words, "Word" + std::to_string(i), 500,
                                    layout.height / 2 + static_cast<float>(i) * 222, layout,
                                    context.Icon("sound"));
        AddWordSlot<StudySlot>(card, content);
    }

    // A cat keeps the player company beside the way into the quiz.
    Node& cat = AddBox(panel, "Cat", 150, 1420, 240, 240);
    cat.AddComponent<FigureDisplay>(context.Figure("cat"));
    cat.AddComponent<LobbyCatController>().faceCatState = FaceCatState::NORMAL;

    ButtonParts play = AddRaisedButton(panel, "PlayButton", 590, 1420, 600, 150, palette::kCoral,
                                       [nav] { nav->OpenStage(); });
    AddIcon(*play.node, "Icon", context.Icon("play"), 110, 75, 80);
    study.playText =
        &AddText(*play.node, "Caption", "PLAY", 58, palette::kWhite, 330, 75, 380, 120, true);
    return panel;
}

}  // namespace ww
