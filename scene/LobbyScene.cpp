// The lobby and the stage list that opens over it.
#include <algorithm>

#include "core/GameController.h"
#include "data/DataController.h"
#include "data/SectionText.h"
#include "platform/Figure.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/Builder.h"
#include "scene/SceneParts.h"
#include "ui/DailyReward.h"
#include "ui/LobbyCatController.h"
#include "ui/LobbyPanelUI.h"
#include "ui/SectionPanelUI.h"
#include "ui/SectionSlot.h"
#include "ui/UIManager.h"

namespace ww {

using namespace ui_build;

namespace {

// An alpha of 0.94 lets a little of the screen behind show through the plates.
constexpr Color kPlateWhite{1.0f, 1.0f, 1.0f, 0.94f};
constexpr Color kPlateCream = Color::Hex(0xFFF1E0, 0.94f);

// The picture of a section: its own ("Colors/" in pictures.tsv), else its first word's.
Sprite SectionPicture(const GameContent& content, const StageBaseData& section) {
    // The first line of the section's data gives the word to fall back on, so Lines has to return
    // at least one line.
    const std::string korean = section_text::KoreanForm(section_text::Lines(section.data).front());
    // The key is the section name with a slash and no word after it. If it has no picture, the
    // first word is looked up within this section.
    std::string picture = content.Picture(section.dataName + "/");
    if (picture.empty()) picture = content.Picture(section.dataName, korean);
    // The paw is the last resort, so a section without a picture of its own or for its first word
    // still gets an icon.
    return WordPictureSprite(picture.empty() ? "🐾" : picture);
}

// A rounded pill with a fish and its count; pressing it opens the fish panel.
Label& AddFishCounter(Node& parent, const std::string& name, float x, const Sprite& icon,
                      Color accent, std::function<void()> onPress) {
    // The pill is placed by its centre, while its children count from its corner: 46 is half of
    // the height 92, which centres them and, as the corner radius, makes the ends fully round. The
    // count label is returned so that the panel's component can keep it and write the number
    // later.
    Node& pill = AddBox(parent, name, x, 80, 290, 92);
    AddPicture(pill, RoundBox(name, kPlateWhite, kPlateCream, 46, Shade(accent, 0.85f), 4));
    pill.AddComponent<Button>().OnPress(std::move(onPress));
    AddIcon(pill, "Icon", icon, 50, 46, 76);
    Label& count = AddText(pill, "Count", "0", 44, palette::kInk, 160, 46, 130, 80, true);
    // Any int fits on one line: "-2147483648" shrinks to its smallest size.
    count.wrap = false;
    count.minFontSize = 15;
    Node& plus = AddBox(pill, "Plus", 256, 46, 46, 46);
    // The plus is decoration. With its hit target off, a press on it reaches the pill's button.
    AddPicture(plus, Circle("plus", accent)).hitTarget = false;
    AddText(plus, "Text", "+", 36, palette::kWhite, 23, 22, 46, 52, true);
    return count;
}

// A tile of the bottom row: an icon over a caption.
Label& AddNavTile(Node& parent, const std::string& name, float x, Color color, const Sprite& icon,
                  std::function<void()> onPress) {
    ButtonParts tile = AddRaisedButton(parent, name, x, 1507, 300, 150, color, std::move(onPress));
    AddIcon(*tile.node, "Icon", icon, 150, 52, 76);
    // The caption starts blank. The caller puts the returned label into the lobby's captions
    // together with its text.
    return AddText(*tile.node, "Caption", "", 28, palette::kWhite, 150, 118, 284, 60, true);
}

// A cat without a button, in the NORMAL state where the lobby's own cat has LOBBY. One size serves
// for both sides, so the figure gets a square box.
Node& AddPlainCat(SceneContext& context, Node& parent, const std::string& name, float x, float y,
                  float size) {
    Node& cat = AddBox(parent, name, x, y, size, size);
    cat.AddComponent<FigureDisplay>(context.Figure("cat"));
    cat.AddComponent<LobbyCatController>().faceCatState = FaceCatState::NORMAL;
    return cat;
}

// Page panels: a soft, slightly different tint per page, by day and by night.
Sprite PagePanel(int page, bool night) {
    static constexpr Color kDay[] = {Color::Hex(0xFFFBF4, 0.72f), Color::Hex(0xF4FFF8, 0.72f),
                                     Color::Hex(0xF3F8FF, 0.72f)};
    static constexpr Color kNight[] = {Color::Hex(0x2A3060, 0.78f), Color::Hex(0x203A5C, 0.78f),
                                       Color::Hex(0x33295A, 0.78f)};
    // Three tints go round: page 3 has the colours of page 0 again. The sprite's name still
    // carries the full page number, so it is "page-day-3" and not "page-day-0".
    const Color fill = night ? kNight[page % 3] : kDay[page % 3];
    const Color stroke = night ? Color{1, 1, 1, 0.18f} : Color{1, 1, 1, 0.95f};
    return RoundBox(std::string(night ? "page-night-" : "page-day-") + std::to_string(page), fill,
                    Shade(fill, night ? 0.85f : 0.97f), 56, stroke, 5);
}

}  // namespace

// Gives 0 when there are no sections; BuildSectionPanel raises that to 1 so that its list has at
// least one slot.
size_t LargestSectionStageCount(const GameContent& content) {
    size_t largest = 0;
    for (const StageBaseData& section : content.sections) {
        largest = std::max(largest, section_text::StageCount(section.data));
    }
    return largest;
}

// Builds the nodes of the lobby and hands the ones that change later, such as labels, pictures and
// page buttons, to LobbyPanelUI as pointers. The records must already hold their plates, and the
// hub, records and navigator must be set in the context.
Node& BuildLobbyPanel(SceneContext& context) {
    DataController& records = *context.records;
    // The button handlers capture this pointer and not the context, which is a local of
    // BuildGameScene and gone by the time a button is pressed.
    UIManager* nav = context.navigator;
    const GameContent& content = context.content();

    Node& panel = AddScreen(context, "LobbyPanel");
    LobbyPanelUI& lobby = panel.AddComponent<LobbyPanelUI>();
    LobbyPanelUI* ui = &lobby;

    // The daily reward lives for the whole run, outside the lobby: hiding the lobby must not
    // end a clock request in flight. The lobby cat below offers and collects it.
    DailyReward& daily = context.scene->Root().AddChild("DailyReward").AddComponent<DailyReward>();
    daily.clockUrl = context.holder->settings.clockUrl;
    daily.lobbyPanelUI = &lobby;

    // Top bar: the two fish counts and the options.
    lobby.silverFishText = &AddFishCounter(panel, "SilverFish", 165, context.Icon("fish-silver"),
                                           palette::kSkyDark, [nav] { nav->OpenInfoPanel(); });
    lobby.goldFishText = &AddFishCounter(panel, "GoldFish", 475, context.Icon("fish-gold"),
                                         palette::kGold, [nav] { nav->OpenInfoPanel(); });
    AddRoundButton(panel, "OptionsButton", 920, 80, 100, palette::kSky, context.Icon("settings"),
                   [nav] { nav->OpenOptionPanel(); });

    AddText(panel, "Title", "Whisker Words", 56, palette::kCoralDark, 500, 180, 640, 84, true);

    // The lobby cat on its spot, with the mode switch to its left and the promotion to its right.
    Node& spot = AddBox(panel, "CatSpot", 500, 552, 400, 66);
    // The spot is added before the cat and so lies under it. It spans y 519 to 585 and the cat's
    // box ends at 572, so the cat seems to stand on it. It takes no presses.
    AddPicture(spot, Circle("cat-spot", Color{0.55f, 0.35f, 0.25f, 0.16f})).hitTarget = false;
    // BuildHousePanel finds this node by the name "LobbyCat" to change its skin at once. Under
    // another name the lookup would fail quietly and leave the house without this cat.
    Node& catNode = AddBox(panel, "LobbyCat", 500, 392, 360, 360);
    catNode.AddComponent<FigureDisplay>(context.Figure("cat"));
    Button& catButton = catNode.AddComponent<Button>();
    LobbyCatController& cat = catNode.AddComponent<LobbyCatController>();
    cat.faceCatState = FaceCatState::LOBBY;
    cat.catButton = &catButton;
    cat.dailyReward = &daily;
    // The cat and the daily reward point at each other, so the second link has to wait until the
    // cat's controller exists.
    daily.lobbyCatController = &cat;
    cat.PLAYSTORE_LINK = context.holder->settings.storeUrl;
    catButton.OnPress([c = &cat] { c->ActionCatButton(); });

    // The shadow is given the same box as the button and is added first, which puts it underneath.
    AddShadow(panel, "ModeButton", 140, 430, 230, 160,
              RoundBox("shadow", Color{0.55f, 0.35f, 0.25f, 0.18f},
                       Color{0.55f, 0.35f, 0.25f, 0.18f}, 44));
    Node& mode = AddBox(panel, "ModeButton", 140, 430, 230, 160);
    AddPicture(mode, RoundBox("mode", kPlateWhite, kPlateCream, 44, palette::kPeach, 5));
    mode.AddComponent<Button>().OnPress([ui] { ui->ToggleMode(); });
    Node& modeIcon = AddIcon(mode, "Icon", context.Icon("mode-word"), 115, 58, 84);
    lobby.modIconImg = modeIcon.GetComponent<Picture>();
    // The word icon comes first, in step with the icon and the "WORDS" caption the button is built
    // with.
    lobby.modIconSprites = {context.Icon("mode-word"), context.Icon("mode-letter")};
    lobby.modNameText = &AddText(mode, "Name", "WORDS", 30, palette::kInk, 115, 126, 216, 48, true);

    // The promotion button and its shadow are shown and hidden together.
    Node& promoGroup = AddFill(panel, "Promo");
    // The button goes inside the group, which fills the panel, so its position is still given in
    // panel coordinates.
    ButtonParts promo = AddRaisedButton(promoGroup, "PromoButton", 860, 430, 210, 160,
                                        palette::kGold, [ui] { ui->GetPromotionReward(); });
    AddIcon(*promo.node, "Icon", context.Icon("gift"), 105, 58, 84);
    AddText(*promo.node, "Reward", "+10", 38, palette::kWhite, 84, 124, 110, 56, true);
    AddIcon(*promo.node, "Fish", context.Icon("fish-gold"), 152, 124, 50);
    lobby.getPromoGO = &promoGroup;

    // The page panel with the section buttons, nine to a page in a 3 x 3 grid.
    Node& pagePanel = AddBox(panel, "PagePanel", 500, 962, 940, 740);
    // The panel starts as page 0 by day. The sprites for the other pages and for night are
    // collected further down, in normalPanels and nightPanels.
    lobby.panelImage = &AddPicture(pagePanel, PagePanel(0, false));
    lobby.panelImage->hitTarget = false;
    Node& sections = AddFill(pagePanel, "Sections");
    // The children of this node are the section buttons in catalogue order, so child i belongs to
    // section i. Anything else added here would break that match.
    lobby.textParentTransform = &sections;
    // Buttons for the sections of all pages are made here and share nine places: section 9 lies
    // exactly on section 0. Showing a single page is therefore a matter of which buttons are
    // active, not of moving them.
    for (size_t i = 0; i < content.sections.size(); ++i) {
        const StageBaseData& section = content.sections[i];
        // Section 12 gets cell 3, the first of the second row: x is 166 and y is 134 + 236 = 370.
        const int cell = static_cast<int>(i % 9);
        // 26 is the margin and 140 half a button. Columns are 304 apart, a button of 280 and a gap
        // of 24, so the last one ends at 774 + 140 = 914 and leaves 26 of the panel's 940.
        const float x = 26 + 140 + static_cast<float>(cell % 3) * 304;
        // The same for rows: half a button is 108 and the step 236 leaves a gap of 20. The third
        // row ends at 606 + 108 = 714, again 26 short of the panel's 740.
        const float y = 26 + 108 + static_cast<float>(cell / 3) * 236;
        Node& button = AddBox(sections, "Section" + std::to_string(i), x, y, 280, 216);
        AddPicture(button, records.slotSprites.empty() ? Sprite{} : records.slotSprites[i % 9]);
        // The name is copied into the handler, so a press does not depend on the loop's reference.
        // The section is opened by name and not by index.
        button.AddComponent<Button>().OnPress(
            [nav, name = section.dataName] { nav->OpenSectionPanel(name); });
        button.AddComponent<Trigger>();
        // Child 0 holds the name, child 1 is the full-stars badge.
        Node& name = AddBox(button, "Name", 140, 160, 264, 96);
        AddPicture(name, RoundBox("name-plate", kPlateWhite, kPlateWhite, 30));
        AddText(name, "Text", section.dataName, 42, palette::kInk, 132, 48, 254, 92);
        Node& badge = AddBox(button, "MaxStar", 250, 26, 72, 72);
        AddPicture(badge, StarSprite("max-star", palette::kGold)).hitTarget = false;
        // Added after the name and the badge, because those two are found by child index. An icon
        // placed before them would shift both.
        Node& icon = AddBox(button, "Icon", 140, 64, 96, 96);
        AddPicture(icon, SectionPicture(content, section)).hitTarget = false;
    }

    // One page button per page, numbered; the current page's button is filled. The row sits
    // between the page panel and the bottom tiles, clear of both (and of a tile raised by the
    // mouse).
    const int pages = std::max<int>(1, static_cast<int>((content.sections.size() + 8) / 9));
    // The page panel ends at y 1332 and the bottom tiles begin at 1432. This row, 1338 to 1418,
    // fits between them.
    Node& pageRow = AddBox(panel, "Pages", 500, 1378, 1000, 80);
    // The page count is rounded up: 9 sections give 17 / 9 = 1 page and 10 give 18 / 9 = 2. With
    // no sections there is still one page.
    for (int p = 0; p < pages; ++p) {
        // Centres the row on 500 for any number of pages: a single page sits at 500, two at 448
        // and 552, three at 396, 500 and 604.
        const float x = 500 + (static_cast<float>(p) - (pages - 1) / 2.0f) * 104;
        Node& page = AddBox(pageRow, "Page" + std::to_string(p), x, 40, 72, 72);
        AddPicture(page, Circle("page", palette::kWhite, palette::kCoral, 4));
        Button& button = page.AddComponent<Button>();
        // The fill of the current page's button is this tint, which a button shows while it is
        // disabled.
        button.disabledTint = palette::kCoral;
        // Pages count from 0 in the code and from 1 on the button, so the one marked "1" calls
        // TogglePage(0).
        button.OnPress([ui, p] { ui->TogglePage(p); });
        AddText(page, "Number", std::to_string(p + 1), 34, palette::kInk, 36, 35, 70, 66, true);
        // The three lists grow together, one entry per page, so the same index gives a page's
        // button, its day panel and its night panel.
        lobby.pageButtons.push_back(&button);
        lobby.normalPanels.push_back(PagePanel(p, false));
        lobby.nightPanels.push_back(PagePanel(p, true));
    }

    // The bottom row: the screens of the lobby.
    lobby.captions.push_back(
        {&AddNavTile(panel, "MiniGameButton", 175, palette::kMint, context.Icon("headphones"),
                     [nav] { nav->OpenMiniGamePanel(); }),
         "MINI GAME", ""});
    lobby.captions.push_back({&AddNavTile(panel, "HouseButton", 500, palette::kCoral,
                                          context.Icon("shop"), [nav] { nav->OpenHousePanel(); }),
                              "HOUSE", "SKIN SHOP"});
    lobby.captions.push_back(
        {&AddNavTile(panel, "ArchivementButton", 825, palette::kSkyDark, context.Icon("trophy"),
                     [nav] { nav->OpenArchivementPanel(); }),
         "ACHIEVEMENT", ""});
    return panel;
}

// One panel serves every section: the slots are made once here, enough for the largest, and the
// title starts blank. The star and plate lists of the records are read during the build, so they
// must be filled beforehand.
Node& BuildSectionPanel(SceneContext& context) {
    DataController& records = *context.records;
    UIManager* nav = context.navigator;
    const GameContent& content = context.content();

    Node& panel = AddScreen(context, "SectionPanel");
    // AddScreen has to give the panel a Picture, as the pointer is dereferenced without a test.
    // The list keeps it as its background.
    Picture& background = *panel.GetComponent<Picture>();
    SectionPanelUI& list = panel.AddComponent<SectionPanelUI>();
    list.bgImg = &background;
    // Going back does the same as the close button below, so both ways out pass through the
    // navigator.
    list.backAction = [nav] { nav->CloseSectionPanel(); };

    list.silverFishText = &AddFishCounter(panel, "SilverFish", 165, context.Icon("fish-silver"),
                                          palette::kSkyDark, [nav] { nav->OpenInfoPanel(); });
    list.goldFishText = &AddFishCounter(panel, "GoldFish", 475, context.Icon("fish-gold"),
                                        palette::kGold, [nav] { nav->OpenInfoPanel(); });
    AddRoundButton(panel, "CloseButton", 920, 80, 100, palette::kCoral, context.Icon("close"),
                   [nav] { nav->CloseSectionPanel(); });

    Node& header = AddBox(panel, "Header", 500, 250, 920, 150);
    AddPicture(header, RoundBox("header", kPlateWhite, kPlateCream, 52, palette::kPeach, 5));
    AddIcon(header, "PawLeft", context.Icon("paw", palette::kPeach), 80, 75, 64);
    AddIcon(header, "PawRight", context.Icon("paw", palette::kPeach), 840, 75, 64);
    list.titleText =
        &AddText(header, "Title", "", 60, palette::kCoralDark, 460, 75, 640, 140, true);

    // Enough entries for the largest section. Every showing sizes and places them for the
    // section's number of stages (StageTiles); these are only their first places.
    const size_t entries = std::max<size_t>(1, LargestSectionStageCount(content));
    // Three rows of 250 with two gaps of 28 take 806, which fits the 830 of the stages box.
    const float gap = 28;
    const float tileH = 250;
    Node& stages = AddBox(panel, "Stages", 500, 790, 1000, 830);
    // The children are the stage tiles in order, child 0 being the first stage, so nothing else
    // should be added to this node.
    list.parantTransform = &stages;
    for (size_t i = 0; i < entries; ++i) {
        // Even entries go left and odd ones right. The tiles are 410 wide, covering 75 to 485 and
        // 515 to 925, which leaves 30 between the columns.
        const float x = i % 2 == 0 ? 280 : 720;
        // The whole-number division puts two entries in each row: entries 2 and 3 both get 125 +
        // 278 = 403.
        const float y = tileH / 2 + static_cast<float>(i / 2) * (tileH + gap);
        Node& tile = AddBox(stages, "Stage" + std::to_string(i), x, y, 410, tileH);
        SectionSlot& slot = tile.AddComponent<SectionSlot>();
        slot.uIManager = nav;
        slot.slotImage =
            &AddPicture(tile, records.slotSprites.empty() ? Sprite{} : records.slotSprites[0]);
        slot.slotLockSprite =
            RoundBox("plate-locked", palette::kSilver, Shade(palette::kSilver, 0.9f), 36);
        slot.stageButton = &tile.AddComponent<Button>();
        // The handler holds the slot's address, so each tile starts its own slot although the loop
        // reuses the same names.
        slot.stageButton->OnPress([s = &slot] { s->StartStudy(); });
        Node& number = AddBox(tile, "Number", 205, 96, 132, 132);
        AddPicture(number, Circle("number", kPlateWhite, Color{1, 1, 1, 0.0f}, 0)).hitTarget =
            false;
        slot.stageNumberText =
            &AddText(number, "Text", "1", 70, palette::kInk, 66, 62, 130, 110, true);
        Node& stars = AddBox(tile, "Stars", 205, 200, 228, 76);
        // Starts with grade 0. A blank sprite is used if the star list is empty, since indexing it
        // then would be out of bounds.
        slot.starImg =
            &AddPicture(stars, records.starSprites.empty() ? Sprite{} : records.starSprites[0]);
        slot.starImg->hitTarget = false;
        Node& lock = AddIcon(tile, "Lock", context.Icon("lock"), 360, 44, 60);
        // The lock is built hidden and handed to the slot, which can then show it without creating
        // a node.
        lock.SetActive(false);
        slot.lockIcon = &lock;
    }

    // The way to every word of the section at once.
    Node& study = AddBox(panel, "StudyButton", 500, 1300, 620, 130);
    list.cg = &study.AddComponent<Group>();
    list.studyButtonImg =
        &AddPicture(study, RoundBox("see-all", Shade(palette::kMint, 1.06f), palette::kMintDark, 40,
                                    Shade(palette::kMintDark, 0.85f), 4));
    list.studyButton = &study.AddComponent<Button>();
    // No section is passed along, so this one handler serves whichever section the list is
    // showing.
    list.studyButton->OnPress([nav] { nav->OpenAllStudyPanel(); });
    AddIcon(study, "Icon", context.Icon("book"), 80, 65, 80);
    list.studyButtonText =
        &AddText(study, "Caption", "SEE ALL", 44, palette::kWhite, 340, 65, 440, 110, true);

    // The name "Cat" matters: BuildHousePanel searches this panel for it, so that a newly chosen
    // skin shows here at once.
    AddPlainCat(context, panel, "Cat", 820, 1480, 230);
    return panel;
}

}  // namespace ww
