// Every screen, opened through the navigator in each of the nine languages, finds every text
// it asks for in the translation table, and every label it shows knows its language, fits its
// box and stands out from its background.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/NameManager.h"
#include "platform/Scene.h"
#include "rewards/ConsentPanelUI.h"
#include "scene/SceneParts.h"
#include "support/GameFixture.h"
#include "support/LabelCheck.h"
#include "tools/ContentCheck.h"
#include "ui/PanelUI.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

// The navigator's ways to open a screen and to leave it again, in the order a player meets
// them. A screen that none of them shows fails the test by name.
struct Way {
    const char* name;
    std::function<void(UIManager&, DataController&)> open;
    std::function<void(UIManager&)> close;
};

std::vector<Way> Ways() {
    return {
        {"OpenSectionPanel",
         [](UIManager& nav, DataController& records) {
             nav.OpenSectionPanel(records.stageDatas.front()->sectionName);
         },
         [](UIManager&) {}},
        {"OpenAllStudyPanel", [](UIManager& nav, DataController&) { nav.OpenAllStudyPanel(); },
         [](UIManager& nav) { nav.CloseAllStudyPanel(); }},
        {"OpenStudyPanel",
         [](UIManager& nav, DataController& records) {
             records.currentStage = &records.currentStageData->stages.front();
             nav.OpenStudyPanel();
         },
         [](UIManager& nav) { nav.CloseStudyPanel(); }},
        {"OpenStage", [](UIManager& nav, DataController&) { nav.OpenStage(); },
         [](UIManager& nav) { nav.CloseStage(); }},
        {"OpenBridgePanel", [](UIManager& nav, DataController&) { nav.OpenBridgePanel(); },
         [](UIManager& nav) { nav.CloseBridgePanel(); }},
        {"OpenTicketCheckPanel",
         [](UIManager& nav, DataController&) { nav.OpenTicketCheckPanel(); },
         [](UIManager& nav) { nav.CloseTicketCheckPanel(); }},
        {"OpenLobbyPanel", [](UIManager& nav, DataController&) { nav.OnEndGameUI(); },
         [](UIManager&) {}},
        {"OpenMiniGamePanel", [](UIManager& nav, DataController&) { nav.OpenMiniGamePanel(); },
         [](UIManager& nav) { nav.CloseMiniGamePanel(); }},
        {"OpenOptionPanel", [](UIManager& nav, DataController&) { nav.OpenOptionPanel(); },
         [](UIManager& nav) { nav.CloseOptionPanel(); }},
        {"OpenInfoPanel", [](UIManager& nav, DataController&) { nav.OpenInfoPanel(); },
         [](UIManager& nav) { nav.CloseInfoPanel(); }},
        {"OpenHousePanel", [](UIManager& nav, DataController&) { nav.OpenHousePanel(); },
         [](UIManager& nav) { nav.CloseHousePanel(); }},
        {"OpenArchivementPanel",
         [](UIManager& nav, DataController&) { nav.OpenArchivementPanel(); },
         [](UIManager& nav) { nav.CloseArchivementPanel(); }},
        // Not the navigator's: the advertising stand-in puts the consent form up when asked to.
        {"ConsentForm",
         [](UIManager& nav, DataController&) {
             nav.scene().FindComponent<ConsentPanelUI>(true)->Present([] {});
         },
         [](UIManager& nav) { nav.scene().FindComponent<ConsentPanelUI>(true)->Answer(); }},
    };
}

std::string Joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

TEST(EveryScreen, FindsEveryTextItAsksForInAllNineLanguages) {
    const char* const codes[] = {"en", "ja", "hi", "fa", "zh", "de", "es", "fr", "pt"};
    test::LabelCheck labels;
    std::string fontError;
    ASSERT_TRUE(labels.Ready(&fontError)) << fontError;
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        test::TempFolders folders;
        test::Game game(folders, code);
        ASSERT_TRUE(game.built);
        if (labels.wordPictures.empty()) {
            const GameContent& content = game.scene->Root().GetComponent<ContentHolder>()->content;
            for (const auto& [form, picture] : content.pictures)
                labels.wordPictures.insert(picture);
            for (const Sprite& s : content.mini.Sprites()) labels.wordPictures.insert(s.source);
            // A section without a picture of its own or of its first word.
            labels.wordPictures.insert("🐾");
        }
        // A fish count of any int fits its plate.
        game.records->silverFish = std::numeric_limits<int>::min();
        game.records->goldFish = std::numeric_limits<int>::max();
        game.Run(2.1f);
        labels.Check(game.scene->Root(), std::string(code) + ", start screen");
        ASSERT_TRUE(game.Tap("Canvas/StartPanel/EnterButton"));
        game.Run(0.5f);
        labels.Check(game.scene->Root(), std::string(code) + ", lobby");
        UIManager& nav = *game.scene->FindComponent<UIManager>(true);
        const std::vector<PanelUI*> panels = game.scene->FindComponents<PanelUI>(true);
        ASSERT_FALSE(panels.empty());
        std::set<const PanelUI*> shown;
        auto noteShown = [&] {
            for (const PanelUI* panel : panels) {
                if (panel->node().ActiveInHierarchy()) shown.insert(panel);
            }
        };
        noteShown();
        for (const Way& way : Ways()) {
            SCOPED_TRACE(way.name);
            way.open(nav, *game.records);
            game.Run(0.3f);
            noteShown();
            labels.Check(game.scene->Root(), std::string(code) + ", " + way.name);
            way.close(nav);
            game.Run(0.1f);
        }
        std::set<std::string> neverShown;
        for (const PanelUI* panel : panels) {
            if (!shown.count(panel)) neverShown.insert(panel->node().Path());
        }
        EXPECT_TRUE(neverShown.empty())
            << "no way of the navigator in this test opens " << Joined(neverShown);
        EXPECT_TRUE(game.hub->nameManager->MissingKeys().empty())
            << "translations.tsv has no key " << Joined(game.hub->nameManager->MissingKeys());
    }
    // Every icon a screen shows is one the content checker asks the icon file for.
    const std::set<std::string> needed(NeededIcons().begin(), NeededIcons().end());
    for (const std::string& icon : labels.IconsShown()) {
        EXPECT_TRUE(needed.count(icon)) << "the icon \"" << icon << "\" is shown but not in "
                                        << "NeededIcons(), so no check asks icons.json for it";
    }
    std::string faults;
    for (const std::string& fault : labels.Faults()) faults += "\n  " + fault;
    EXPECT_TRUE(labels.Faults().empty()) << labels.Faults().size() << " label faults:" << faults;
}

}  // namespace
}  // namespace ww
