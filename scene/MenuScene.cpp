// The lobby's menus: the options, the cat house and the achievements.
#include <algorithm>
#include <memory>
#include <set>

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Figure.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "scene/Builder.h"
#include "scene/SceneParts.h"
#include "scene/ScrollList.h"
#include "ui/AchievementPanelUI.h"
#include "ui/AchievementSlot.h"
#include "ui/HouseCatController.h"
#include "ui/HousePanelUI.h"
#include "ui/LobbyCatController.h"
#include "ui/LobbyPanelUI.h"
#include "ui/OptionPanelUI.h"
#include "ui/UIManager.h"

namespace ww {

using namespace ui_build;

namespace {

constexpr Color kCard{1.0f, 1.0f, 1.0f, 0.94f};
constexpr Color kCardBottom = Color::Hex(0xFFF1E0, 0.94f);
constexpr Color kChoice = Color::Hex(0x4A5A8C);

// A card is a backdrop that takes no presses. Its children are placed from its corner, so the
// middle of a 700 by 140 card is (350, 70).
Node& AddCard(Node& parent, const std::string& name, float x, float y, float w, float h) {
    Node& card = AddBox(parent, name, x, y, w, h);
    AddPicture(card, RoundBox(name, kCard, kCardBottom, 48, palette::kPeach, 5)).hitTarget = false;
    return card;
}

// A fish count in a pill, for show only (the fish panel opens from the lobby).
Label& AddFishCount(Node& parent, const std::string& name, float x, const Sprite& icon,
                    Color accent) {
    Node& pill = AddBox(parent, name, x, 80, 290, 92);
    AddPicture(pill, RoundBox(name, kCard, kCardBottom, 46, Shade(accent, 0.85f), 4)).hitTarget =
        false;
    AddIcon(pill, "Icon", icon, 56, 46, 76);
    // With no plus sign at the end of the pill, the count gets a width of 170 where the lobby's
    // has 130.
    Label& count = AddText(pill, "Count", "0", 44, palette::kInk, 170, 46, 170, 80, true);
    count.wrap = false;  // any int fits on one line
    count.minFontSize = 15;
    return count;
}

// The cat's head alone, made from the cat figure: the face on the house's buy button. Its skins
// are the cat's skins, so a face wears the same colours as its cat.
const FigureAsset* AddFaceFigure(SceneContext& context) {
    // Gives null when the cat figure is missing or has no part named "head"; the house panel then
    // builds its face display with that null.
    const FigureAsset* cat = context.Figure("cat");
    if (!cat || !cat->FindPart("head")) return nullptr;
    auto face = std::make_unique<FigureAsset>();
    face->name = "cat-face";
    face->width = 280;
    face->height = 250;
    // Collects the names of the parts taken over, starting from the head. The list of parts is
    // walked once, so a parent has to come before its children in it: a part on the head is kept,
    // then a part on that part, but a child listed ahead of its parent would be dropped.
    std::set<std::string> kept{"head"};
    for (const FigurePart& part : cat->parts) {
        if (part.name != "head" && !kept.contains(part.parent)) continue;
        kept.insert(part.name);
        // The part is changed in a copy, because the cat figure itself is still in use by the
        // other displays.
        FigurePart copy = part;
        if (part.name == "head") {
            // The head's parts reach from the ear tips down to the chin; centre them.
            copy.parent.clear();
            // With its parent cleared the head is the root of the new figure, so its old offset
            // from the parent no longer applies and a new position is set.
            copy.position = {0.0f, 92.0f};
        }
        face->parts.push_back(copy);
    }
    // Skins keep their names and order, and one without a sprite for the head is still added, just
    // with an empty list. The face can therefore be given the same skin name as the cat, while
    // sprites of dropped parts are left out.
    for (const FigureSkin& skin : cat->skins) {
        FigureSkin copy{skin.name, {}};
        for (const auto& [part, sprite] : skin.sprites) {
            if (kept.contains(part)) copy.sprites.emplace(part, sprite);
        }
        face->skins.push_back(std::move(copy));
    }
    // The address is taken before the move, since the unique pointer is null afterwards. The
    // library owns the figure from then on.
    const FigureAsset* made = face.get();
    context.holder->figures.Add(std::move(face));
    return made;
}

}  // namespace

// Builds the switches and the language buttons and stores their parts in OptionPanelUI, which the
// handlers call when pressed.
Node& BuildOptionPanel(SceneContext& context) {
    UIManager* nav = context.navigator;
    Node& panel = AddScreen(context, "OptionPanel");
    OptionPanelUI& options = panel.AddComponent<OptionPanelUI>();
    OptionPanelUI* ui = &options;
    options.backAction = [nav] { nav->CloseOptionPanel(); };
    options.highLightColor = palette::kGold;

    AddRoundButton(panel, "CloseButton", 920, 80, 100, palette::kCoral, context.Icon("close"),
                   [nav] { nav->CloseOptionPanel(); });
    Node& header = AddCard(panel, "Header", 500, 210, 700, 140);
    options.titleText =
        &AddText(header, "Title", "OPTIONS", 64, palette::kCoralDark, 350, 70, 660, 120, true);

    // Music and sound effects: a switch each, crossed out while off.
    Node& sounds = AddCard(panel, "Sounds", 500, 500, 920, 340);
    options.soundText =
        &AddText(sounds, "Label", "SOUNDS", 48, palette::kInk, 460, 58, 860, 80, true);
    // The order is off, then on, so a switch's state can serve as the index.
    options.slotOnOffImg = {RoundBox("switch-off", palette::kSilver, Shade(palette::kSilver, 0.9f),
                                     50, Shade(palette::kSilver, 0.8f), 4),
                            RoundBox("switch-on", Shade(palette::kMint, 1.06f), palette::kMintDark,
                                     50, Shade(palette::kMintDark, 0.85f), 4)};
    // One row describes one switch. The slot and cross members point at the fields of the panel
    // component that the loop fills, and toggle is the method a press calls.
    struct Switch {
        const char* name;
        float x;
        const char* icon;
        Picture** slot;
        Node** cross;
        void (OptionPanelUI::*toggle)();
    };
    // The table holds the addresses of the fields, not their values, which have yet to be set.
    const Switch switches[] = {
        {"MusicSwitch", 250, "music", &options.bgSlotImage, &options.bgXIcon,
         &OptionPanelUI::ToggleBG},
        {"SfxSwitch", 670, "sound", &options.sfxSlotImage, &options.sfxXIcon,
         &OptionPanelUI::ToggleSFX},
    };
    for (const Switch& s : switches) {
        Node& node = AddBox(sounds, s.name, s.x, 210, 300, 170);
        *s.slot = &AddPicture(node, options.slotOnOffImg[1]);
        // The method pointer is copied into the handler, because the table is a local and no
        // longer exists when the switch is pressed.
        node.AddComponent<Button>().OnPress([ui, toggle = s.toggle] { (ui->*toggle)(); });
        AddIcon(node, "Icon", context.Icon(s.icon), 150, 85, 110);
        *s.cross = &AddIcon(node, "Cross", context.Icon("cross"), 150, 85, 130);
    }

    // The nine languages, each written in its own script.
    Node& languages = AddCard(panel, "Languages", 500, 1120, 920, 860);
    options.languageText =
        &AddText(languages, "Label", "LANGUAGE", 48, palette::kInk, 460, 62, 860, 80, true);
    // The order is the language number: n = 1 is engText and n = 9 is protugalText, stored at n -
    // 1. It has to agree with the numbers SetLanguage takes, or a button would carry one
    // language's name and select another.
    Label** choices[] = {&options.engText,   &options.jpnText,    &options.hinText,
                         &options.perText,   &options.taiText,    &options.germenText,
                         &options.spainText, &options.franceText, &options.protugalText};
    // Rows are 82 apart and 70 high, leaving gaps of 12. The ninth is centred at 150 + 8 * 82 =
    // 806 and ends at 841, inside the card's 860.
    for (int n = 1; n <= 9; ++n) {
        ButtonParts choice = AddRaisedButton(languages, "Language" + std::to_string(n), 460,
                                             150 + static_cast<float>(n - 1) * 82, 660, 70, kChoice,
                                             [ui, n] { ui->SetLanguage(n); });
        Label& text =
            AddText(*choice.node, "Text", "", 38, palette::kWhite, 330, 35, 640, 66, true);
        text.wrap = false;
        // This is the language the button stands for, not the one the game is set to.
        text.language = n;
        text.ownLanguage = true;  // each name in its own script
        *choices[n - 1] = &text;
    }
    return panel;
}

// Needs the lobby panel to be built and assigned already. The house links to the lobby's component
// and cat and to the stage list's cat, then makes one cell per skin, with the skin's index tying
// cells, prices and faces together.
Node& BuildHousePanel(SceneContext& context) {
    UIManager* nav = context.navigator;
    const GameContent& content = context.content();
    const int skins = static_cast<int>(content.skins.size());

    Node& panel = AddScreen(context, "HousePanel");
    HousePanelUI& house = panel.AddComponent<HousePanelUI>();
    HousePanelUI* ui = &house;
    house.backAction = [nav] { nav->CloseHousePanel(); };
    house.catSkinDatas = content.skins;
    house.lobbyPanelUI = nav->lobbyPanel->GetComponent<LobbyPanelUI>();
    // The two cats the house re-skins at once: the lobby's, which lies under the house, and
    // the stage list's. Every other cat puts the skin on when it is next shown.
    if (Node* cat = nav->lobbyPanel->Find("LobbyCat")) {
        house.lobbyCatController = cat->GetComponent<LobbyCatController>();
    }
    // Unlike the lobby panel, the stage list may be null here, and the second cat is then left
    // unset.
    if (Node* cat = nav->sectionPanel ? nav->sectionPanel->Find("Cat") : nullptr) {
        house.lobbyCatController2 = cat->GetComponent<LobbyCatController>();
    }

    house.silverFishText =
        &AddFishCount(panel, "SilverFish", 165, context.Icon("fish-silver"), palette::kSkyDark);
    house.goldFishText =
        &AddFishCount(panel, "GoldFish", 475, context.Icon("fish-gold"), palette::kGold);
    AddRoundButton(panel, "CloseButton", 920, 80, 100, palette::kCoral, context.Icon("close"),
                   [nav] { nav->CloseHousePanel(); });
    Node& header = AddCard(panel, "Header", 500, 225, 760, 130);
    house.titleText =
        &AddText(header, "Title", "SKIN SHOP", 60, palette::kCoralDark, 380, 65, 720, 116, true);

    // The cats, three to a row; the last row is centred.
    const FigureAsset* catFigure = context.Figure("cat");
    Node& cats = AddBox(panel, "Cats", 500, 800, 1000, 1000);
    // Rounds up, so 7 skins give 9 / 3 = 3 rows and none give 0.
    const int rows = (skins + 2) / 3;
    for (int i = 0; i < skins; ++i) {
        const int row = i / 3;
        // The last row holds what is left over: with 7 skins, row 2 has 7 - 6 = 1. A complete last
        // row gives 3 by the same sum.
        const int inRow = row == rows - 1 ? skins - row * 3 : 3;
        // Centres the row by its own count: three cats sit at 184, 500 and 816, two at 342 and
        // 658, one at 500.
        const float x = 500 + (static_cast<float>(i % 3) - (inRow - 1) / 2.0f) * 316;
        // Four rows fit the box: the fourth is centred at 875 and its cell ends at 991 of 1000.
        const float y = 125 + static_cast<float>(row) * 250;
        Node& cell = AddBox(cats, "Cat" + std::to_string(i), x, y, 296, 232);
        AddPicture(cell, RoundBox("house-cell", kCard, kCardBottom, 40, palette::kPeach, 4));
        cell.AddComponent<Button>().OnPress([ui, i] { ui->SelectButton(i); });
        Node& figure = AddBox(cell, "Figure", 148, 112, 220, 220);
        FigureDisplay& display = figure.AddComponent<FigureDisplay>(catFigure);
        // Skins in the cat figure are named by number, so the skin at index 4 wears "4".
        // Reordering the skin data without renaming the figure's skins would show the wrong cat
        // beside a price.
        display.Skeleton().SetSkin(std::to_string(i));
        // The cat and, below, the price tag are appended once per skin, so both lists share the
        // index that SelectButton receives.
        house.houseCats.push_back(&figure.AddComponent<HouseCatController>());

        // Added after the figure, so the tag lies over the cat's lower part, from y 182 to 230 of
        // the cell's 232.
        Node& tag = AddBox(cell, "Price", 148, 206, 132, 48);
        AddPicture(tag, RoundBox("price-tag", palette::kGold, Shade(palette::kGold, 0.92f), 24))
            .hitTarget = false;
        AddIcon(tag, "Fish", context.Icon("fish-gold"), 30, 24, 40);
        AddText(tag, "Text", std::to_string(content.skins[static_cast<size_t>(i)].SkinPrice()), 32,
                palette::kInk, 84, 24, 80, 44, true);
        house.priceTags.push_back(&tag);
    }

    // The buy button: the picked cat's face and its price.
    Node& buy = AddFill(panel, "GetButton");
    ButtonParts button = AddRaisedButton(buy, "BuyButton", 500, 1450, 560, 180, palette::kCoral,
                                         [ui] { ui->UnLockSkin(); });
    Node& faceBack = AddBox(*button.node, "FaceBack", 105, 90, 150, 150);
    AddPicture(faceBack, Circle("face-back", palette::kCream, palette::kWhite, 4)).hitTarget =
        false;
    Node& face = AddBox(faceBack, "Face", 75, 75, 136, 136);
    // The face is a figure of its own, made once here, and picking another cat needs no more than
    // a change of skin.
    house.catFaceIcon = &face.AddComponent<FigureDisplay>(AddFaceFigure(context));
    // The same number names as in the cells, so entry i is the face of cat i.
    for (int i = 0; i < skins; ++i) house.catFaceSprites.push_back(std::to_string(i));
    AddIcon(*button.node, "Fish", context.Icon("fish-gold"), 250, 90, 86);
    house.priceText =
        &AddText(*button.node, "Price", "0", 64, palette::kWhite, 350, 90, 120, 100, true);
    AddIcon(*button.node, "Cart", context.Icon("cart"), 480, 90, 80);
    // The group is handed over and not the button, because a raised button has its shadow as a
    // separate node; hiding the button alone would leave the shadow behind.
    house.GetButtonGO = &buy;
    return panel;
}

// Makes a scrolling list with one entry per section and then a fixed header over it. Names start
// blank and percentages at 0%, and each entry's AchievementSlot holds the labels and the bar to be
// filled in.
Node& BuildArchivementPanel(SceneContext& context) {
    UIManager* nav = context.navigator;
    const GameContent& content = context.content();
    // A reference to the records' night plates, so WireSprites must have run before this panel is
    // built.
    const std::vector<Sprite>& plates = context.records->achievementSlotSprites;

    Node& panel = AddScreen(context, "ArchivementPanel");
    AchievementPanelUI& achievements = panel.AddComponent<AchievementPanelUI>();
    AchievementPanelUI* ui = &achievements;
    achievements.backAction = [nav] { nav->CloseArchivementPanel(); };

    // One entry per section, in catalogue order.
    const ListRows rows{28, 150, 20};
    const size_t entries = content.sections.size();
    // The list gets the same row measures that place the entries below, so its scroll range and
    // their positions agree. Entries go into the node it returns, not into the panel.
    Node& contents = AddScrollList(panel, achievements, rows, entries);
    for (size_t i = 0; i < entries; ++i) {
        Node& entry = AddBox(contents, "Achievement" + std::to_string(i), 500, rows.CentreY(i), 900,
                             rows.height);
        // The empty test also keeps the remainder from dividing by zero. With nine plates, section
        // 9 gets plate 0, the same colour number as its button in the lobby.
        AddPicture(entry, plates.empty() ? Sprite{} : plates[i % plates.size()]).hitTarget = false;
        AchievementSlot& slot = entry.AddComponent<AchievementSlot>();
        slot.sectionNameText =
            &AddText(entry, "Name", "", 40, palette::kWhite, 340, 52, 600, 72, true);
        // The name starts at x 40 and its box ends at 640, while the percentage has 675 to 865.
        // Aligned to opposite sides and kept to one line, they cannot run into each other.
        slot.sectionNameText->align = TextAlign::Left;
        slot.sectionNameText->wrap = false;
        slot.percentText =
            &AddText(entry, "Percent", "0%", 44, palette::kGold, 770, 52, 190, 72, true);
        slot.percentText->align = TextAlign::Right;
        slot.percentText->wrap = false;
        Node& bar = AddBox(entry, "Bar", 450, 114, 820, 30);
        Slider& slider = bar.AddComponent<Slider>();
        slider.backColor = Color{1.0f, 1.0f, 1.0f, 0.25f};
        // Both stops have the same colour, so the gradient gives a flat gold bar.
        slider.fill = Gradient{{{0.0f, palette::kGold}, {1.0f, palette::kGold}}};
        slot.slider = &slider;
    }

    // The header lies over the list, so entries scrolled past the top go under it.
    Node& header = AddBox(panel, "Header", 500, 125, 1000, 250);
    AddPicture(header,
               RoundBox("header-band", palette::kSkyDark, Shade(palette::kSkyDark, 0.8f), 0));
    // The buttons belong to the header and not to the list, so they stay in place while the
    // entries scroll.
    AddRoundButton(header, "TopButton", 80, 125, 96, palette::kSky, context.Icon("top"),
                   [ui] { ui->ResetScroll(); });
    AddRoundButton(header, "CloseButton", 920, 125, 96, palette::kSky, context.Icon("close"),
                   [nav] { nav->CloseArchivementPanel(); });
    achievements.titleText =
        &AddText(header, "Title", "ACHIEVEMENT", 60, palette::kWhite, 500, 125, 660, 110, true);
    return panel;
}

}  // namespace ww
