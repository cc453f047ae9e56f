// After the stage: the results screen, the unlock panel, the fish panel with the free-fish
// button, the consent form, and the services behind the reward buttons.
#include <string>

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Advertising.h"
#include "platform/Figure.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "rewards/BridgePanelUI.h"
#include "rewards/ConsentManager.h"
#include "rewards/ConsentPanelUI.h"
#include "rewards/InfoPanelUI.h"
#include "rewards/RewardManager.h"
#include "rewards/SilverFishController.h"
#include "rewards/UseFishPanelUI.h"
#include "scene/Builder.h"
#include "scene/SceneParts.h"
#include "ui/LobbyCatController.h"
#include "ui/LobbyPanelUI.h"
#include "ui/UIManager.h"

namespace ww {

using namespace ui_build;

namespace {

constexpr Color kCard{1.0f, 1.0f, 1.0f, 0.94f};
constexpr Color kCardBottom = Color::Hex(0xFFF1E0, 0.94f);
constexpr Color kDim{0.11f, 0.14f, 0.25f, 0.6f};

// Only builds the path, so "stars-0" becomes images/stars-0.png under the assets folder. The file
// is not opened here, and a missing one goes unnoticed at this point.
Sprite Image(const SceneContext& context, const std::string& name) {
    Sprite s;
    s.kind = Sprite::Kind::Image;
    s.name = name;
    s.source = (context.holder->settings.assets / "images" / (name + ".png")).string();
    return s;
}

// A red dot with "!" that tells the player something waits.
Node& AddNotice(Node& parent, const std::string& name, float x, float y) {
    // Returns the badge so the caller can keep it and switch it on and off with its mark.
    // Coordinates are relative to the parent and may overhang its edge.
    Node& badge = AddBox(parent, name, x, y, 48, 48);
    AddPicture(badge, Circle("notice", Color::Hex(0xFF5A5F), palette::kWhite, 4)).hitTarget = false;
    AddText(badge, "Mark", "!", 34, palette::kWhite, 24, 22, 40, 44, true);
    return badge;
}

// A slot of the results screen's button row: a holder with the button's shadow and face, so
// the row lays out one thing per button.
Node& AddRowButton(Node& row, const std::string& name, Color color, const Sprite& icon,
                   std::function<void()> onPress) {
    // Placed at 0, 0 because the RowLayout on the row sets the position. The holder is returned
    // instead of the button, so deactivating it removes shadow, face and icon together.
    Node& holder = AddBox(row, name, 0, 0, 280, 150);
    ButtonParts button =
        AddRaisedButton(holder, "Button", 140, 75, 280, 150, color, std::move(onPress));
    AddIcon(*button.node, "Icon", icon, 140, 75, 96);
    return holder;
}

// A plate with a fish and its count, as on the lobby but larger.
Label& AddCountCard(Node& panel, const std::string& name, float y, const Sprite& icon,
                    Color accent) {
    // Hands back the count label and not the card, since the number is the part that changes
    // later. The name serves both the node and its background sprite.
    Node& card = AddBox(panel, name, 500, y, 800, 170);
    AddPicture(card, RoundBox(name, kCard, kCardBottom, 60, Shade(accent, 0.85f), 5));
    AddIcon(card, "Icon", icon, 120, 85, 120);
    Label& count = AddText(card, "Count", "0", 96, palette::kInk, 470, 85, 520, 140, true);
    return count;
}

}  // namespace

// The managers hang from the scene root instead of a panel, so switching a panel off leaves them
// running. Call this before BuildBridgePanel and BuildInfoPanel, which both need the RewardManager
// it returns.
RewardManager& BuildRewardServices(SceneContext& context) {
    Node& root = context.scene->Root();
    RewardManager& rewards = root.AddChild("RewardManager").AddComponent<RewardManager>();
    root.AddChild("ConsentManager").AddComponent<ConsentManager>();
    AdPlatform& platform = AdPlatform::Of(*context.scene);
    const std::string& consent = context.holder->settings.consent;
    // Three outcomes: an empty setting means no consent is required, a known word such as
    // "failing" is parsed and used, and an unknown word leaves the platform's current answer
    // untouched and logs a warning.
    if (consent.empty()) {
        platform.consentAnswer = AdPlatform::ConsentAnswer::NotRequired;
    } else if (const auto answer = ParseConsentAnswer(consent)) {
        platform.consentAnswer = *answer;
    } else {
        log::Warn("settings: consent=" + consent +
                  " is not one of required, not-required, failing; no consent form is asked for");
    }
    return rewards;
}

// Ties the results screen to its neighbours: the bridge and the RewardManager point at each other,
// and the records and the bridge share one results cat. The hub, the records and the navigator
// must all be set in context, as they are used unchecked.
Node& BuildBridgePanel(SceneContext& context, RewardManager& rewards) {
    DataController& records = *context.records;
    GameController& hub = *context.hub;
    RewardManager* manager = &rewards;

    Node& panel = AddScreen(context, "BridgePanel");
    BridgePanelUI& bridge = panel.AddComponent<BridgePanelUI>();
    bridge.rewardManager = &rewards;
    rewards.bridgePanelUI = &bridge;
    // The lobby has to be built earlier for this link to be made. Without it the bridge keeps its
    // default lobbyPanelUI and the screen is still built.
    if (Node* lobby = context.navigator->lobbyPanel) {
        bridge.lobbyPanelUI = lobby->GetComponent<LobbyPanelUI>();
    }

    Node& card = AddBox(panel, "Card", 500, 690, 900, 1060);
    AddPicture(card, RoundBox("result-card", kCard, kCardBottom, 64, palette::kPeach, 5));

    Node& stars = AddBox(panel, "Stars", 500, 290, 600, 200);
    // Begins on the same image that is kept as zeroStarSprite, so the screen shows no stars before
    // a grade is set.
    bridge.starImg = &AddPicture(stars, Image(context, "stars-0"));
    bridge.starImg->hitTarget = false;
    bridge.zeroStarSprite = Image(context, "stars-0");

    // The results cat reacts to the grade; the records pay the perfect stage through it.
    Node& spot = AddBox(panel, "CatSpot", 500, 790, 340, 56);
    AddPicture(spot, Circle("cat-spot", Color{0.55f, 0.35f, 0.25f, 0.16f})).hitTarget = false;
    Node& catNode = AddBox(panel, "ResultCat", 500, 610, 400, 400);
    catNode.AddComponent<FigureDisplay>(context.Figure("cat"));
    LobbyCatController& cat = catNode.AddComponent<LobbyCatController>();
    // The lobby's cat controller class is reused here, and this state tells it that it is on the
    // results screen.
    cat.faceCatState = FaceCatState::RESULT;
    bridge.resultCat = &cat;
    records.resultCat = &cat;

    Node& title = AddBox(panel, "Title", 500, 900, 760, 150);
    bridge.resultTitleImg = &AddPicture(title, Image(context, "result-title-1"));
    bridge.resultTitleImg->hitTarget = false;
    // Languages count from 1 but the vector from 0, so the title for language 3 is at index 2. The
    // files must be numbered in the same order as the languages.
    for (int language = 1; language <= 9; ++language) {
        bridge.resultSprites.push_back(Image(context, "result-title-" + std::to_string(language)));
    }
    Node& count = AddBox(panel, "Count", 500, 1080, 420, 220);
    bridge.resultCountImg = &AddPicture(count, Image(context, "result-count-0"));
    bridge.resultCountImg->hitTarget = false;
    // Starts at 0, so the index equals the number of right answers, from 0 up to the eight marks
    // of a stage. The Persian list is filled in step and takes the same index.
    for (int n = 0; n <= 8; ++n) {
        bridge.countSprites.push_back(Image(context, "result-count-" + std::to_string(n)));
        bridge.persianCountSprites.push_back(
            Image(context, "result-count-fa-" + std::to_string(n)));
    }

    // The free silver fish after every third stage.
    Node& silver = AddBox(panel, "SilverFish", 500, 1300, 520, 140);
    ButtonParts silverButton = AddRaisedButton(silver, "Button", 260, 70, 520, 140, palette::kSky,
                                               [manager] { manager->ShowSilverRewardAdClick(); });
    // A child of the button's node, so it moves and hides with the button. At 150 high and centred
    // on 64 it rises 11 above the 140 high face.
    Node& fish = AddBox(*silverButton.node, "Fish", 110, 64, 150, 150);
    fish.AddComponent<FigureDisplay>(context.Figure("fish"));
    rewards.silverFishController = &fish.AddComponent<SilverFishController>();
    // The amount is fixed text, not read from the RewardManager, so it has to be kept in step with
    // what is actually paid.
    AddText(*silverButton.node, "Reward", "+15", 64, palette::kWhite, 320, 70, 200, 100, true);
    AddIcon(*silverButton.node, "Icon", context.Icon("fish-silver"), 450, 70, 76);
    // The bridge gets both levels: the holder, to show or remove the whole offer with its shadow,
    // and the button itself, to control pressing.
    bridge.silverFishAdsBtnGO = &silver;
    bridge.silverFishAdsBtn = silverButton.button;

    // Home, replay and (while the section goes on) the next stage.
    Node& row = AddBox(panel, "Buttons", 500, 1480, 1000, 180);
    // Three buttons of 280 take 840 of the 1000 width. Centring keeps the row balanced when the
    // next button is absent.
    bridge.horizontalLayoutGroup = &row.AddComponent<RowLayout>();
    bridge.horizontalLayoutGroup->centerChildren = true;
    GameController* hubPtr = &hub;
    DataController* recordsPtr = &records;
    AddRowButton(row, "HomeButton", palette::kMint, context.Icon("home"),
                 [hubPtr] { hubPtr->GoHome(); });
    AddRowButton(row, "ReplayButton", palette::kSkyDark, context.Icon("replay"),
                 [hubPtr] { hubPtr->RestartStage(); });
    // Of the three buttons this is the one the bridge keeps, because it alone depends on whether
    // another stage follows.
    bridge.NextButton = &AddRowButton(row, "NextButton", palette::kCoral, context.Icon("next"),
                                      [recordsPtr] { recordsPtr->SetNextStage(); });
    return panel;
}

Node& BuildTicketUsePanel(SceneContext& context) {
    UIManager* nav = context.navigator;
    DataController* records = context.records;

    // A dimmed layer over the screen beneath; presses do not reach through it.
    Node& panel = AddFill(*context.canvas, "TicketUsePanel");
    // Unlike the decorative pictures, this one keeps its hit target, which is what stops presses
    // from reaching the screen beneath.
    AddPicture(panel, RoundBox("dim", kDim, kDim, 0));
    UseFishPanelUI& unlock = panel.AddComponent<UseFishPanelUI>();
    unlock.backAction = [nav] { nav->CloseTicketCheckPanel(); };
    // Lets the records reach this panel. The close button leaves through the navigator, while the
    // unlock button calls UnlockStage on the records directly.
    records->useFishPanelUI = &unlock;

    Node& card = AddBox(panel, "Card", 500, 800, 820, 760);
    AddPicture(card,
               RoundBox("unlock-card", palette::kCream, palette::kPeach, 64, palette::kCoral, 6));
    AddRoundButton(card, "CloseButton", 740, 80, 96, palette::kCoral, context.Icon("close"),
                   [nav] { nav->CloseTicketCheckPanel(); });
    AddIcon(card, "Lock", context.Icon("lock"), 410, 170, 170);
    // Starts empty: the message has to be written through descText before the panel is of use to
    // the player.
    unlock.descText = &AddText(card, "Message", "", 46, palette::kInk, 410, 380, 700, 200, true);
    ButtonParts button = AddRaisedButton(card, "UnlockButton", 410, 610, 420, 140, palette::kGold,
                                         [records] { records->UnlockStage(); });
    AddIcon(*button.node, "Fish", context.Icon("fish-gold"), 140, 70, 96);
    // The price: one gold fish.
    AddText(*button.node, "Price", "1", 64, palette::kWhite, 270, 70, 160, 100, true);
    // Gives the panel the button itself, not just its press action, so the panel can change its
    // state.
    unlock.unlockButton = button.button;
    return panel;
}

// Builds the store and gives the RewardManager what it needs for the free fish: group, button and
// badges. These are assigned before DeactivateGoldFishButton runs at the end, so that call finds
// them in place. Build the lobby first, or its badge is skipped.
Node& BuildInfoPanel(SceneContext& context, RewardManager& rewards) {
    UIManager* nav = context.navigator;
    RewardManager* manager = &rewards;

    Node& panel = AddScreen(context, "InfoPanel");
    InfoPanelUI& info = panel.AddComponent<InfoPanelUI>();
    InfoPanelUI* ui = &info;
    info.backAction = [nav] { nav->CloseInfoPanel(); };
    rewards.infoPanelUI = &info;

    AddRoundButton(panel, "CloseButton", 920, 80, 100, palette::kCoral, context.Icon("close"),
                   [nav] { nav->CloseInfoPanel(); });
    info.titleText =
        &AddText(panel, "Title", "STORE", 80, palette::kCoralDark, 500, 200, 700, 120, true);

    // The address taken is that of the label inside the card, so the panel can rewrite the number
    // directly.
    info.silverFishText =
        &AddCountCard(panel, "SilverFish", 400, context.Icon("fish-silver"), palette::kSkyDark);
    info.goldFishText =
        &AddCountCard(panel, "GoldFish", 600, context.Icon("fish-gold"), palette::kGold);

    // The exchange: its rate in pictures and numbers, so it reads the same in every language.
    Node& rate = AddBox(panel, "Rate", 500, 800, 800, 110);
    // The rate of 30 silver for 1 gold is fixed text. The exchange itself runs in
    // InfoPanelUI::ExchangeFish, and the two must agree.
    AddText(rate, "Silver", "30", 64, palette::kInk, 170, 55, 140, 100, true);
    AddIcon(rate, "SilverIcon", context.Icon("fish-silver"), 280, 55, 90);
    AddIcon(rate, "Arrow", context.Icon("next"), 400, 55, 70);
    AddText(rate, "Gold", "1", 64, palette::kInk, 520, 55, 100, 100, true);
    AddIcon(rate, "GoldIcon", context.Icon("fish-gold"), 610, 55, 90);
    ButtonParts exchange = AddButton(panel, "ExchangeButton", 500, 940, 520, 130, palette::kCoral,
                                     "EXCHANGE", 54, [ui] { ui->ExchangeFish(); });
    // Each entry pairs a label with its English text, so the panel can find the wording for that
    // label again later.
    info.captions.push_back({exchange.label, "EXCHANGE"});

    // The free fish: off and faded while it waits, with a badge on it (and on the lobby's silver
    // count) while it can be taken.
    Node& free = AddBox(panel, "FreeFish", 500, 1250, 640, 200);
    // The group sits on the holder instead of the button, so fading it also covers the shadow and
    // the badge added to the same holder below.
    rewards.cg = &free.AddComponent<Group>();
    ButtonParts freeButton = AddRaisedButton(free, "Button", 320, 100, 640, 200, palette::kMint,
                                             [manager] { manager->ShowGoldFishRewardedAd(); });
    Node& icon = AddIcon(*freeButton.node, "Icon", context.Icon("video"), 110, 100, 120);
    info.adsIcon = icon.GetComponent<Picture>();
    // Index 0 is the video icon, which is also the one shown at first, and index 1 is the gift.
    info.adsSprite = {context.Icon("video"), context.Icon("gift")};
    Label& freeCaption =
        AddText(*freeButton.node, "Caption", "FREE", 50, palette::kWhite, 370, 62, 380, 80, true);
    info.captions.push_back({&freeCaption, "FREE"});
    AddText(*freeButton.node, "Reward", "+15", 56, palette::kWhite, 340, 142, 160, 76, true);
    AddIcon(*freeButton.node, "Fish", context.Icon("fish-silver"), 450, 142, 70);
    rewards.RewardGoldFishBtn = freeButton.button;
    rewards.noticeIconInner = &AddNotice(free, "Notice", 620, 20);
    // The lobby's silver plate is looked up by node name. If the lobby is missing or that node is
    // renamed, noticeIcon is left unset without a message, and just the badge inside the store is
    // created.
    if (Node* lobby = context.navigator->lobbyPanel) {
        if (Node* silver = lobby->Find("SilverFish")) {
            rewards.noticeIcon = &AddNotice(*silver, "Notice", 282, 8);
        }
    }
    // Until the advertising stand-in has started, the button waits like after a payment.
    rewards.DeactivateGoldFishButton();
    return panel;
}

// Takes no navigator and sets no back action: the CLOSE button is the one exit wired here, and it
// goes through ConsentPanelUI::Answer. Whoever shows the panel uses the returned node.
Node& BuildConsentPanel(SceneContext& context) {
    Node& panel = AddFill(*context.canvas, "ConsentPanel");
    AddPicture(panel, RoundBox("dim", kDim, kDim, 0));
    ConsentPanelUI& consent = panel.AddComponent<ConsentPanelUI>();
    ConsentPanelUI* ui = &consent;

    Node& card = AddBox(panel, "Card", 500, 800, 820, 700);
    AddPicture(
        card, RoundBox("consent-card", palette::kCream, palette::kPeach, 64, palette::kSkyDark, 6));
    AddIcon(card, "Icon", context.Icon("paw", palette::kSkyDark), 410, 150, 140);
    // Empty at first, like the unlock message, but the box is taller, 260 against 200, which
    // leaves room for a longer text.
    consent.messageText =
        &AddText(card, "Message", "", 46, palette::kInk, 410, 360, 720, 260, true);
    ButtonParts close = AddButton(card, "CloseButton", 410, 580, 420, 130, palette::kSkyDark,
                                  "CLOSE", 52, [ui] { ui->Answer(); });
    consent.closeCaption = close.label;
    return panel;
}

}  // namespace ww
