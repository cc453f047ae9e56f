/*
 * Turns the content folder into the running scene: it loads the content into a holder on the root,
 * makes the hub, the records, the canvas and the navigator, then calls one builder per screen. A
 * SceneContext carries pointers to these parts, so each is set before the first builder that reads
 * it. Screens are built bottom to top, and later ones may look up earlier ones through the
 * navigator, as the house does with the lobby. A failed content load ends the build with false;
 * figures that fail to load are logged and the build goes on.
 */
#include "scene/GameScene.h"

#include "core/CameraResolution.h"
#include "core/GameController.h"
#include "core/HubSounds.h"
#include "core/NameManager.h"
#include "core/ObjectPooler.h"
#include "data/DataBringer.h"
#include "data/DataController.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "quiz/InGameController.h"
#include "scene/Builder.h"
#include "scene/SceneParts.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

// Each table row pairs a file name with pointers to members of the hub. The two tests are
// independent, so a row can fill a single clip, a group of clips sharing the prefix, or both. The
// clips stay owned by the content.
void WireSounds(GameController& hub, const GameContent& content) {
    for (const HubSound& sound : kHubSounds) {
        if (sound.single) hub.*sound.single = content.Sound(sound.file);
        if (sound.group) hub.*sound.group = content.Sounds(sound.file);
    }
}

// The lists are cleared before they are filled, so a second call replaces the sprites instead of
// appending to them.
void WireSprites(DataController& records, const std::filesystem::path& assets) {
    using namespace ui_build;
    records.starSprites.clear();
    // The position in the list is the grade: entry 2 is stars-2.png, with stars-2-rtl.png as its
    // mirrored source.
    for (int grade = 0; grade <= 3; ++grade) {
        Sprite s;
        s.kind = Sprite::Kind::Image;
        s.name = "stars-" + std::to_string(grade);
        s.source = (assets / "images" / (s.name + ".png")).string();
        // A Persian row of stars fills from the right, as the screens around it read.
        s.mirroredSource = (assets / "images" / (s.name + "-rtl.png")).string();
        records.starSprites.push_back(s);
    }
    records.slotSprites.clear();
    records.achievementSlotSprites.clear();
    // Nine plates by day and nine by night, one colour number for both lists. The lobby picks with
    // the section index modulo 9, so the tenth section wears plate 0 again.
    for (int c = 0; c < 9; ++c) {
        records.slotSprites.push_back(RoundBox("plate-day-" + std::to_string(c),
                                               Shade(palette::kDay[c], 1.06f), palette::kDay[c],
                                               36.0f, Shade(palette::kDay[c], 0.82f), 4.0f));
        records.achievementSlotSprites.push_back(
            RoundBox("plate-night-" + std::to_string(c), Shade(palette::kNightPlates[c], 1.15f),
                     palette::kNightPlates[c], 36.0f, Shade(palette::kNightPlates[c], 0.7f), 4.0f));
    }
    records.backgroundSprites = {
        RoundBox("bg-day", Color::Hex(0xFFF3DE), Color::Hex(0xFFD9C0), 0.0f),
        RoundBox("bg-night", Color::Hex(0x33407A), Color::Hex(0x1C2340), 0.0f)};
}

}  // namespace

bool BuildGameScene(Scene& scene, const SceneSettings& settings, std::string* error,
                    FigureLibrary* figures) {
    Node& root = scene.Root();
    ContentHolder& holder = root.AddComponent<ContentHolder>();
    // Content, settings and figures live in a component of the root and not in locals, because the
    // nodes keep pointers to clips and figures after this function returns.
    holder.settings = settings;
    if (!LoadContent(settings.assets, audio::Backend(), holder.content, error)) return false;
    for (const std::string& problem : holder.content.problems) log::Warn("content: " + problem);
    std::string figureError;
    // The library is moved into the holder before it is finished, so the builders use the holder's
    // copy and the caller's object is left moved-from. If the content load failed above, the
    // caller's library is still untouched.
    if (figures != nullptr) holder.figures = std::move(*figures);
    const bool figuresLoaded =
        figures != nullptr
            ? holder.figures.FinishLoading(&figureError)
            : holder.figures.LoadFolder((settings.assets / "figures").string(), &figureError);
    if (!figuresLoaded) {
        log::Warn("figures: " + figureError);
    }

    SceneContext context;
    context.scene = &scene;
    context.holder = &holder;

    // The hub, with the records beneath it and the catalogue beneath those.
    Node& hubNode = root.AddChild("GameController");
    GameController& hub = hubNode.AddComponent<GameController>();
    NameManager& names = hubNode.AddComponent<NameManager>();
    names.nameDatas = holder.content.names;
    hub.nameManager = &names;
    ObjectPooler& pooler = hubNode.AddComponent<ObjectPooler>();
    pooler.pools.push_back({"sfx", [](Node& n) { n.AddComponent<AudioSource>(); }, 12});
    hub.objectPooler = &pooler;
    WireSounds(hub, holder.content);
    Node& recordsNode = hubNode.AddChild("DataController");
    DataController& records = recordsNode.AddComponent<DataController>();
    Node& bringerNode = recordsNode.AddChild("DataBringer");
    DataBringer& bringer = bringerNode.AddComponent<DataBringer>();
    bringer.stageBaseData = holder.content.sections;
    bringer.dummyBaseData = holder.content.dummy;
    records.stageDataTransform = &bringerNode;
    // This has to come before the screens: their builders take plates and stars from these lists
    // while making buttons, and use a blank Sprite where a list is empty.
    WireSprites(records, settings.assets);
    context.hub = &hub;
    context.records = &records;

    root.AddChild("Camera").AddComponent<CameraResolution>();

    Node& canvas = root.AddChild("Canvas");
    canvas.anchor = {0, 0};
    canvas.pivot = {0, 0};
    canvas.size = {camera::kCanvasWidth, camera::kCanvasHeight};
    context.canvas = &canvas;

    Node& navigatorNode = root.AddChild("UIManager");
    UIManager& navigator = navigatorNode.AddComponent<UIManager>();
    context.navigator = &navigator;

    // One quiz board per section, in the catalogue's order (a section's boardID is its place).
    for (const StageBaseData& section : holder.content.sections)
        records.boardSkeletonDataAsset.push_back(context.Figure("board-" + section.dataName));

    // Built ahead of the screens because the bridge and info panels take the rewards by reference.
    RewardManager& rewards = BuildRewardServices(context);

    // Screens, bottom to top.
    navigator.lobbyPanel = &BuildLobbyPanel(context);
    navigator.sectionPanel = &BuildSectionPanel(context);
    navigator.allStudyPanel = &BuildAllStudyPanel(context);
    navigator.studyPanel = &BuildStudyPanel(context);
    navigator.ingamePanel = &BuildIngamePanel(context);
    // The controller sits on the in-game panel, so this link can be made no earlier than here.
    bringer.inGameController = navigator.ingamePanel->GetComponent<InGameController>();
    navigator.bridgePanel = &BuildBridgePanel(context, rewards);
    navigator.ticketUsePanel = &BuildTicketUsePanel(context);
    navigator.miniGamePanel = &BuildMiniGamePanel(context);
    navigator.optionPanel = &BuildOptionPanel(context);
    navigator.infoPanel = &BuildInfoPanel(context, rewards);
    // Reads navigator.lobbyPanel without a test and looks for the stage list's cat, so both panels
    // must be assigned by now.
    navigator.housePanel = &BuildHousePanel(context);
    navigator.archivementPanel = &BuildArchivementPanel(context);
    // These last five are not stored in the navigator here. Being added after the panels puts them
    // on top.
    BuildStartPanel(context);
    BuildConsentPanel(context);
    BuildSaveNotice(context);
    BuildFadePanel(context);
    BuildFocusRing(context);
    return true;
}

}  // namespace ww
