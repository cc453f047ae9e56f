/*
 * Builds the start screen, the save banner, the focus ring and the fade cover under the canvas,
 * along with the lookups and the background panel that other screen builders share. Each builder
 * makes its nodes, adds components to them and then hands plain pointers to the navigator or to a
 * controller, which work with them after the builder has returned. The context must already hold
 * its canvas, holder, records and navigator, because the builders use them straight away.
 */
#include "core/FadeController.h"
#include "core/GameController.h"
#include "core/LoadingCatController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "scene/Builder.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"
#include "ui/KeyFocus.h"
#include "ui/SaveNoticeUI.h"
#include "ui/UIManager.h"

namespace ww {

using namespace ui_build;

// Returns null for an unknown name after logging it, so a caller that needs the figure has to test
// the result, as the start panel does.
const FigureAsset* SceneContext::Figure(const std::string& name) const {
    const FigureAsset* asset = holder->figures.Find(name);
    if (!asset) log::Once("no figure named " + name + " in the content");
    return asset;
}

// A missing icon is only logged; the caller still receives whatever the icon set's Get returns for
// that name.
Sprite SceneContext::Icon(const std::string& name) const {
    if (!holder->content.icons.Find(name)) log::Once("no icon named " + name + " in the content");
    return holder->content.icons.Get(name);
}

// The icon is a copy, so the new fill colours this one use and leaves the content's icon as it
// was.
Sprite SceneContext::Icon(const std::string& name, Color ink) const {
    Sprite icon = Icon(name);
    icon.fill = ink;
    return icon;
}

// The panel starts with the first background, or with an empty sprite when the records have none,
// so its picture exists either way.
Node& AddScreen(SceneContext& context, const std::string& name) {
    Node& panel = AddFill(*context.canvas, name);
    const std::vector<Sprite>& backgrounds = context.records->backgroundSprites;
    AddPicture(panel, backgrounds.empty() ? Sprite{} : backgrounds.front());
    return panel;
}

Node& BuildStartPanel(SceneContext& context) {
    Node& panel = AddFill(*context.canvas, "StartPanel");
    AddPicture(panel, RoundBox("start-bg", palette::kCream, palette::kPeach, 0.0f));

    Node& title = AddBox(panel, "Title", 500, 250, 860, 150);
    AddLabel(title, "Whisker Words", 104, palette::kCoralDark, TextAlign::Center, true);
    AddText(panel, "Subtitle", "냥냥 한국어 단어", 46, palette::kInkSoft, 500, 355, 800, 70)
        .language = Label::kKorean;

    // The cat sits on a soft spotlight in the middle of the screen.
    Node& glow = AddBox(panel, "Spot", 500, 1010, 560, 90);
    AddPicture(glow, Circle("spot", Color{0.88f, 0.62f, 0.45f, 0.35f})).hitTarget = false;
    Node& cat = AddBox(panel, "LoadingCat", 500, 780, 560, 560);
    // Without the figure the screen is still built: the node just stays without a FigureDisplay,
    // while the controller below is added in both cases.
    if (const FigureAsset* asset = context.Figure("cat")) {
        FigureDisplay& figure = cat.AddComponent<FigureDisplay>(asset);
        figure.AnimationState().Play("Idle_1", true);
    }
    cat.AddComponent<LoadingCatController>();

    Node& loading = AddBox(panel, "LoadingText", 500, 1210, 860, 90);
    Label& loadingLabel =
        AddLabel(loading, "Getting ready", 56, palette::kCoral, TextAlign::Center, true);
    Node& notice = AddBox(panel, "Notice", 500, 1440, 880, 120);
    Label& noticeLabel = AddLabel(notice, "", 32, palette::kInkSoft);

    // The whole screen is the enter button: a tap anywhere enters once it wakes.
    Node& enter = AddFill(panel, "EnterButton");
    Button& enterButton = enter.AddComponent<Button>();
    // The handler copies the navigator's pointer instead of holding on to the context, so a later
    // press does not depend on the context still existing.
    UIManager* navigator = context.navigator;
    enterButton.OnPress([navigator] { navigator->IntoGameLobby(); });

    navigator->startPanel = &panel;
    navigator->titleTextRect = &title;
    // AddLabel has already put the Label on this node, so the lookup finds it.
    navigator->titleText = title.GetComponent<Label>();
    navigator->loadingTextRect = &loading;
    navigator->loadingText = &loadingLabel;
    navigator->noticeText = &noticeLabel;
    navigator->intoLobbyButton = &enterButton;
    return panel;
}

Node& BuildSaveNotice(SceneContext& context) {
    Node& banner = AddBox(*context.canvas, "SaveNotice", 500, 1480, 940, 180);
    AddPicture(banner,
               RoundBox("save-notice", palette::kCoralDark, Shade(palette::kCoralDark, 0.85f), 36));
    SaveNoticeUI& notice = banner.AddComponent<SaveNoticeUI>();
    notice.noticeText = &AddText(banner, "Text", "", 34, palette::kWhite, 470, 90, 880, 160, true);
    return banner;
}

Node& BuildFocusRing(SceneContext& context) {
    // Position and size are only starting values, with the inner ring at the centre of the 10 by
    // 10 box; the ring stays inactive until it is needed.
    Node& ring = AddBox(*context.canvas, "FocusRing", 0, 0, 10, 10);
    // Two rings, dark outside and white inside, so that it shows on the day and the night look.
    AddPicture(ring, RoundBox("focus-ring", Color{0, 0, 0, 0}, Color{0, 0, 0, 0}, 44,
                              Color::Hex(0x2F6FE4), 10))
        .hitTarget = false;
    Node& inner = AddBox(ring, "Inner", 5, 5, 0, 0);
    AddPicture(inner, RoundBox("focus-ring-inner", Color{0, 0, 0, 0}, Color{0, 0, 0, 0}, 36,
                               palette::kWhite, 5))
        .hitTarget = false;
    ring.SetActive(false);
    // The focus lives on the navigator's node, not on the ring, which is switched off at the
    // start.
    KeyFocus& focus = context.navigator->node().AddComponent<KeyFocus>();
    focus.navigator = context.navigator;
    focus.ring = &ring;
    focus.innerRing = &inner;
    context.navigator->keyFocus = &focus;
    return ring;
}

Color StartColour() {
    return palette::kCream;
}

Node& BuildFadePanel(SceneContext& context) {
    Node& panel = AddFill(*context.canvas, "FadePanel");
    // The same colour at both ends makes the cover one flat colour.
    AddPicture(panel, RoundBox("fade", StartColour(), StartColour(), 0.0f));
    Group& group = panel.AddComponent<Group>();
    FadeController& fade = panel.AddComponent<FadeController>();
    // These fields are set after the controller has been constructed, so its constructor cannot
    // rely on them.
    fade.isIn = true;
    fade.isAutoCast = true;
    fade.fadePanelCanvas = &group;
    fade.fadeTime = 0.6f;
    return panel;
}

}  // namespace ww
