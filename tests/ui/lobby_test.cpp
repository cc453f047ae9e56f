/*
 * Plays the lobby and the stage list through the whole game, by taps, and compares what is shown,
 * heard and stored. Enter() launches a game and goes into the lobby; the helpers then read node
 * paths, sprites, labels and triggers from its scene. Records that a test needs are saved before
 * the launch, because the game takes them up as it starts, and a second launch on the same folders
 * shows what survived. Page, mode and language each change the look of the same nodes, so many
 * checks compare the state before and after. The last test opens the screens in nine languages and
 * measures their texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/NameManager.h"
#include "data/SaveSystem.h"
#include "platform/Tween.h"
#include "render/text/Fonts.h"
#include "render/text/TextRenderer.h"
#include "support/GameFixture.h"
#include "support/LabelCheck.h"
#include "ui/LobbyPanelUI.h"
#include "ui/SectionPanelUI.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

// Has no closing slash, since the lobby panel's own picture is read by this path too; children are
// added with "/". The three prefixes below end where a number follows.
const std::string kLobby = "Canvas/LobbyPanel";
const std::string kSections = "Canvas/LobbyPanel/PagePanel/Sections/Section";
const std::string kPages = "Canvas/LobbyPanel/Pages/Page";
const std::string kStages = "Canvas/SectionPanel/Stages/Stage";

// The number counts through all sections and not within a page: with nine to a page, Section(9) is
// the first of page 1.
std::string Section(int i) {
    return kSections + std::to_string(i);
}
std::string Page(int p) {
    return kPages + std::to_string(p);
}
std::string StageEntry(int i) {
    return kStages + std::to_string(i);
}

// The games are held by the tests and the folders by the fixture, so one test can end a game and
// launch another on the same records.
class Lobby : public ::testing::Test {
  protected:
    // Launch, wait for the enter button and go into the lobby.
    std::unique_ptr<test::Game> Enter(const std::string& languageCode = "en") {
        auto game = std::make_unique<test::Game>(folders, languageCode);
        game->Run(2.1f);
        EXPECT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        // Drops the sounds of the start screen, so that Played() lists only what happens in the
        // lobby.
        game->audio->ClearEntries();
        return game;
    }
    static UIManager& Nav(test::Game& game) { return *game.scene->FindComponent<UIManager>(true); }
    static LobbyPanelUI& Ui(test::Game& game) {
        return *game.scene->FindComponent<LobbyPanelUI>(true);
    }
    // Looks through the whole content and not just one page, so a section left showing from
    // another page turns up in the list and fails the comparison.
    static std::vector<int> ShownSections(const test::Game& game) {
        std::vector<int> shown;
        for (int i = 0; i < 45; ++i) {  // more than the content holds
            if (game.Shown(Section(i))) shown.push_back(i);
        }
        return shown;
    }
    // The end is not included: Range(9, 18) is 9 to 17, the sections of page 1, and equal bounds
    // give an empty list.
    static std::vector<int> Range(int first, int end) {
        std::vector<int> all;
        for (int i = first; i < end; ++i) all.push_back(i);
        return all;
    }
    static const Sprite& SpriteAt(const test::Game& game, const std::string& path) {
        return game.At(path).GetComponent<Picture>()->sprite;
    }
    static const Label& LabelAt(const test::Game& game, const std::string& path) {
        return *game.At(path).GetComponent<Label>();
    }
    // Both parts are needed: the right trigger must have been set, and it must still be running,
    // so that the end of the pop can be tested as well.
    static bool Bubbling(const test::Game& game, int section) {
        const Trigger* trigger = game.At(Section(section)).GetComponent<Trigger>();
        return trigger->Current() == "Bubble" && trigger->IsPlaying();
    }
    // Compares only the start of the name, so any clip of a family such as "bubble" counts.
    static bool PlayedOneOf(const test::Game& game, const std::string& prefix) {
        for (const std::string& clip : game.Played()) {
            if (clip.starts_with(prefix)) return true;
        }
        return false;
    }
    // Shows the lobby again, the way returning from the options does.
    static void ShowAgain(test::Game& game) {
        Nav(game).OpenOptionPanel();
        Nav(game).CloseOptionPanel();
    }

    test::TempFolders folders;
};

TEST_F(Lobby, FirstLaunchOpensPageZeroWithoutABubble) {
    auto game = Enter();
    EXPECT_EQ(ShownSections(*game), Range(0, 9));
    EXPECT_FALSE(game->At(Page(0)).GetComponent<Button>()->interactable);
    // The button of the page on show is off, so a tap on it is refused.
    EXPECT_FALSE(game->Tap(Page(0)));
    EXPECT_TRUE(game->At(Page(1)).GetComponent<Button>()->interactable);
    EXPECT_TRUE(game->At(Page(2)).GetComponent<Button>()->interactable);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(Bubbling(*game, i)) << i;
    EXPECT_EQ(LabelAt(*game, Section(0) + "/Name/Text").text, "Animals");
    EXPECT_EQ(LabelAt(*game, Section(0) + "/Name/Text").fontSize, 42.0f);
}

TEST_F(Lobby, APageChangeIsStoredAtOnceAndSurvivesARestart) {
    {
        // The inner block destroys this first game before the second is launched, so the second
        // can know the page only from what was stored.
        auto game = Enter();
        EXPECT_TRUE(game->Tap(Page(1)));
        EXPECT_EQ(ShownSections(*game), Range(9, 18));
        // Read while the game is still running: the page is saved by the change itself and not on
        // the way out.
        EXPECT_EQ(SaveSystem::LoadInt("PageNumber")->x0fj3c2, 1);
        EXPECT_TRUE(PlayedOneOf(*game, "bubble"));
        for (int i = 9; i < 18; ++i) EXPECT_TRUE(Bubbling(*game, i)) << i;
        EXPECT_FALSE(game->At(Page(1)).GetComponent<Button>()->interactable);
        EXPECT_TRUE(game->At(Page(0)).GetComponent<Button>()->interactable);
    }
    auto game = Enter();
    EXPECT_EQ(ShownSections(*game), Range(9, 18));
    EXPECT_FALSE(game->Tap(Page(1)));
    EXPECT_TRUE(game->Tap(Page(0)));
    EXPECT_EQ(ShownSections(*game), Range(0, 9));
}

TEST_F(Lobby, ThePageButtonsReachEverySection) {
    auto game = Enter();
    const int sections = static_cast<int>(game->records->GetAllSectionName().size());
    std::vector<int> seen;
    // With 31 sections the loop takes pages 0 to 3, since 27 is below 31 and 36 is not. The last
    // page is cut at the section count and shows 27 to 30.
    for (int p = 0; p * 9 < sections; ++p) {
        // Page 0 is already open after a first launch, and its button would refuse the tap.
        if (p > 0) {
            EXPECT_TRUE(game->Tap(Page(p))) << "page " << p;
        }
        const std::vector<int> shown = ShownSections(*game);
        EXPECT_EQ(shown, Range(p * 9, std::min(sections, p * 9 + 9))) << "page " << p;
        seen.insert(seen.end(), shown.begin(), shown.end());
    }
    // The pages joined in order must give each number once, so a gap or a section on two pages
    // fails here.
    EXPECT_EQ(seen, Range(0, sections));
}

TEST_F(Lobby, StoredPagesShowOnlyTheSectionsTheyHold) {
    // Nine sections to a page: page 3 starts at 27 and holds the last four, while page 4 would
    // start at 36, past the 31 there are.
    struct Case {
        int page;
        std::vector<int> shown;
    } cases[] = {{2, Range(18, 27)}, {3, {27, 28, 29, 30}}, {4, {}}, {7, {}}};
    for (const Case& c : cases) {
        test::TempFolders fresh;
        // Saved before the game is made, so that it launches with this page as its stored one.
        SaveSystem::SaveInt("PageNumber", c.page);
        auto game = std::make_unique<test::Game>(fresh);
        game->Run(2.1f);
        ASSERT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        EXPECT_EQ(ShownSections(*game), c.shown) << "page " << c.page;
        // A page past the last one marks no page button, so every page can be reached.
        EXPECT_FALSE(game->Shown(Page(4))) << "31 sections fill four pages";
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(game->At(Page(p)).GetComponent<Button>()->interactable, p != c.page)
                << "page " << c.page << " button " << p;
        }
    }
}

TEST_F(Lobby, TheModeSwitchChangesTheLookAndKeepsThePage) {
    // Every stage of Kitchen (the first section of page 1) has three stars in the letter mode.
    for (int s = 0; s < 4; ++s) SaveSystem::SaveInt("Kitchen" + std::to_string(s) + "Char", 3);
    // Page 1 is stored, so the lobby opens with Kitchen as Section(9).
    SaveSystem::SaveInt("PageNumber", 1);
    auto game = Enter();
    DataController& records = *game->records;
    LobbyPanelUI& lobby = Ui(*game);
    // The stars saved above belong to the letter mode only, so they do not count while the lobby
    // is in the word mode.
    EXPECT_FALSE(game->Shown(Section(9) + "/MaxStar"));
    EXPECT_EQ(SpriteAt(*game, kLobby), records.backgroundSprites[0]);
    // The panel's picture is chosen by the page, here entry 1, and the mode decides which of the
    // two lists it comes from.
    EXPECT_EQ(SpriteAt(*game, kLobby + "/PagePanel"), lobby.normalPanels[1]);

    EXPECT_TRUE(game->Tap(kLobby + "/ModeButton"));
    EXPECT_EQ(SaveSystem::LoadInt("ModIndex")->x0fj3c2, 1);
    // The list is compared whole: the sections bubble after the switch, as checked below, but the
    // toggle is the only sound.
    EXPECT_EQ(game->Played(), (std::vector<std::string>{"cat_toggle"}));
    EXPECT_EQ(ShownSections(*game), Range(9, 18));
    EXPECT_EQ(SpriteAt(*game, kLobby), records.backgroundSprites[1]);
    EXPECT_EQ(SpriteAt(*game, kLobby + "/PagePanel"), lobby.nightPanels[1]);
    for (int i = 9; i < 18; ++i) {
        // The plates repeat on each page by the place within it: Section 9 takes sprite 0 and
        // Section 17 takes sprite 8.
        EXPECT_EQ(SpriteAt(*game, Section(i)), records.achievementSlotSprites[i % 9]) << i;
        EXPECT_TRUE(Bubbling(*game, i)) << i;
    }
    EXPECT_TRUE(game->Shown(Section(9) + "/MaxStar"));
    // The neighbour has no stars stored, which shows that the mark is decided for each section by
    // itself.
    EXPECT_FALSE(game->Shown(Section(10) + "/MaxStar"));
    EXPECT_EQ(SpriteAt(*game, kLobby + "/ModeButton/Icon"), lobby.modIconSprites[1]);
    EXPECT_EQ(LabelAt(*game, kLobby + "/ModeButton/Name").text, "LETTERS");

    // Switching back must undo every part of the look, including the star mark that the word mode
    // has not earned.
    EXPECT_TRUE(game->Tap(kLobby + "/ModeButton"));
    EXPECT_EQ(SaveSystem::LoadInt("ModIndex")->x0fj3c2, 0);
    EXPECT_EQ(SpriteAt(*game, Section(9)), records.slotSprites[0]);
    EXPECT_FALSE(game->Shown(Section(9) + "/MaxStar"));
    EXPECT_EQ(SpriteAt(*game, kLobby + "/ModeButton/Icon"), lobby.modIconSprites[0]);
    EXPECT_EQ(LabelAt(*game, kLobby + "/ModeButton/Name").text, "WORDS");
}

TEST_F(Lobby, ALanguageChangeShowsTheNextTimeTheLobbyIsShown) {
    struct Case {
        int language;
        const char* firstSection;
        float fontSize;
        const char* house;
    } cases[] = {
        {6, "Tiere", 42, "SKIN-SHOP"},       {2, "動物", 42, "きせかえショップ"},
        {4, "حیوانات", 42, "فروشگاه اسکین"}, {9, "Animais", 42, "LOJA DE SKINS"},
        {1, "Animals", 42, "SKIN SHOP"},
    };
    auto game = Enter();
    // Both references stay bound to the same labels through all the cases, so the test also shows
    // that the texts are changed in place.
    const Label& name = LabelAt(*game, Section(0) + "/Name/Text");
    const Label& house = LabelAt(*game, kLobby + "/HouseButton/Caption");
    EXPECT_EQ(house.text, "SKIN SHOP");
    std::string before = name.text;
    for (const Case& c : cases) {
        // Changes only the record. The label keeps its old text until ShowAgain() hides the lobby
        // and shows it once more.
        game->records->SetLanguage(c.language);
        EXPECT_EQ(name.text, before) << "not before the lobby is shown again";
        ShowAgain(*game);
        EXPECT_EQ(name.text, c.firstSection);
        EXPECT_EQ(name.fontSize, c.fontSize) << c.language;
        EXPECT_EQ(name.language, c.language);
        EXPECT_EQ(house.text, c.house);
        // The section is asked for by its English name in every language, as that is its key in
        // the records; only the title is translated.
        Nav(*game).OpenSectionPanel("Animals");
        EXPECT_EQ(LabelAt(*game, "Canvas/SectionPanel/Header/Title").text, c.firstSection);
        Nav(*game).CloseSectionPanel();
        // Each case starts from the text of the one before, which is what the check before the
        // next showing expects.
        before = name.text;
    }
}

TEST_F(Lobby, ThePromotionRewardPaysTenGoldFishOnce) {
    {
        // The inner block ends this game before the relaunch, so the later checks rest on the
        // stored records alone.
        auto game = Enter();
        EXPECT_FALSE(game->Shown(kLobby + "/Promo")) << "not offered until the promotion is set";
        // Marks the promotion as done; the offer appears only with the next showing of the lobby.
        game->records->SetDidPromo();
        ShowAgain(*game);
        ASSERT_TRUE(game->Shown(kLobby + "/Promo"));
        game->audio->ClearEntries();
        EXPECT_TRUE(game->Tap(kLobby + "/Promo/PromoButton"));
        EXPECT_EQ(game->records->goldFish, 10);
        EXPECT_EQ(SaveSystem::LoadInt("GoldFish")->x0fj3c2, 10);
        // This record is what keeps the offer from coming back, both now and after a restart.
        EXPECT_EQ(SaveSystem::LoadInt("PromoReward")->x0fj3c2, 1);
        EXPECT_FALSE(game->Shown(kLobby + "/Promo"));
        EXPECT_EQ(game->Played().front(), "buy");
        const Node& gold = game->At(kLobby + "/GoldFish/Count");
        EXPECT_EQ(gold.GetComponent<Label>()->text, "10");
        // The count jumps to 1.8 times its size at once and eases back. After 0.2 seconds it is
        // somewhere between 1.8 and 1, and after 0.4 it is exactly 1 again, so no growth is left
        // over.
        EXPECT_FLOAT_EQ(gold.scale.x, 1.8f);
        game->Run(0.2f);
        EXPECT_LT(gold.scale.x, 1.8f);
        EXPECT_GT(gold.scale.x, 1.0f);
        game->Run(0.2f);
        EXPECT_FLOAT_EQ(gold.scale.x, 1.0f);
        EXPECT_FLOAT_EQ(gold.scale.y, 1.0f);
    }
    auto game = Enter();
    EXPECT_FALSE(game->Shown(kLobby + "/Promo"));
    EXPECT_EQ(LabelAt(*game, kLobby + "/GoldFish/Count").text, "10");
}

TEST_F(Lobby, EveryShowingButTheFirstBubbles) {
    auto game = Enter();
    // Going in from the start screen is the first showing, the one that stays still.
    EXPECT_FALSE(Bubbling(*game, 0));
    ShowAgain(*game);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(Bubbling(*game, i)) << i;
    // Half a second is enough for the trigger to finish, after which Bubbling() no longer counts
    // it.
    game->Run(0.5f);
    EXPECT_FALSE(Bubbling(*game, 0)) << "the pop is short";
}

TEST_F(Lobby, FishCountsFollowTheRecords) {
    // Saved before Enter(), so the labels have to take these numbers from the loaded records.
    SaveSystem::SaveInt("GoldFish", 3);
    SaveSystem::SaveInt("SilverFish", 45);
    auto game = Enter();
    EXPECT_EQ(LabelAt(*game, kLobby + "/GoldFish/Count").text, "3");
    EXPECT_EQ(LabelAt(*game, kLobby + "/SilverFish/Count").text, "45");
    game->records->SetGoldFish(2);
    // The event stands in for a real unlock and is fired after the record has changed, since its
    // listeners read the new count.
    game->hub->onUseTicketChanged.Fire();  // an unlock spent a gold fish
    EXPECT_EQ(LabelAt(*game, kLobby + "/GoldFish/Count").text, "2");
}

TEST_F(Lobby, ItsButtonsOpenTheirScreens) {
    struct Case {
        std::string button;
        std::string panel;
        // Tells whether the lobby is still active beneath the opened screen. Those that replace it
        // also cause a new showing when they close.
        bool lobbyStays;
    } cases[] = {
        {"OptionsButton", "OptionPanel", false},
        {"SilverFish", "InfoPanel", false},
        {"GoldFish", "InfoPanel", false},
        {"MiniGameButton", "MiniGamePanel", false},
        {"HouseButton", "HousePanel", true},
        {"ArchivementButton", "ArchivementPanel", true},
        {"PagePanel/Sections/Section3", "SectionPanel", true},
    };
    // A new game for each button, so no screen left open by the case before can cover the next
    // one.
    for (const Case& c : cases) {
        test::TempFolders fresh;
        auto game = std::make_unique<test::Game>(fresh);
        game->Run(2.1f);
        ASSERT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        game->audio->ClearEntries();
        EXPECT_TRUE(game->Tap(kLobby + "/" + c.button)) << c.button;
        EXPECT_TRUE(game->Shown("Canvas/" + c.panel)) << c.button;
        EXPECT_EQ(game->Shown(kLobby), c.lobbyStays) << c.button;
        // The whole list is compared, so a button that sounds twice fails as well.
        EXPECT_EQ(game->Played(), (std::vector<std::string>{"confirm"})) << c.button;
    }
}

// ---- The stage list ---------------------------------------------------------------------------

TEST_F(Lobby, AStageListShowsItsStagesNumberedFromOne) {
    // The order matters, because one game goes through all the cases and the list reuses its
    // entries. From 4 stages to 6 it has to show two more, and from 6 back to 4 it has to hide
    // them.
    struct Case {
        int section;
        const char* name;
        int stages;
    } cases[] = {{4, "Drinks", 4}, {1, "Fruits", 4}, {0, "Animals", 6}, {1, "Fruits", 4}};
    auto game = Enter();
    for (const Case& c : cases) {
        ASSERT_TRUE(game->Tap(Section(c.section))) << c.name;
        EXPECT_EQ(game->records->currentSectionName, c.name);
        EXPECT_TRUE(game->Shown(kLobby)) << "the list lies over the lobby";
        EXPECT_EQ(LabelAt(*game, "Canvas/SectionPanel/Header/Title").text, c.name);
        // Six is the largest number of stages in the table, so the entries beyond a shorter
        // section are checked to be hidden.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(game->Shown(StageEntry(i)), i < c.stages) << c.name << " " << i;
            if (i < c.stages) {
                EXPECT_EQ(LabelAt(*game, StageEntry(i) + "/Number/Text").text,
                          std::to_string(i + 1));
            }
        }
        EXPECT_TRUE(game->Tap("Canvas/SectionPanel/CloseButton"));
        EXPECT_FALSE(game->Shown("Canvas/SectionPanel"));
    }
}

TEST_F(Lobby, StageStarsAndPlatesFollowTheMode) {
    // Stars are stored under the section's name and the stage's number from zero, with "Char"
    // added for the letter mode. Stage 0 has both, stage 2 only letters and stage 1 neither.
    SaveSystem::SaveInt("Fruits0", 2);
    SaveSystem::SaveInt("Fruits0Char", 3);
    SaveSystem::SaveInt("Fruits2Char", 1);
    auto game = Enter();
    const DataController& records = *game->records;
    ASSERT_TRUE(game->Tap(Section(1)));
    const int fruitsColour = records.GetStageData("Fruits")->colorID;
    // The picture's index is the number of stars, and a stage without a record gets entry 0. Stage
    // 2 shows 0 here and 1 after the mode switch.
    EXPECT_EQ(SpriteAt(*game, StageEntry(0) + "/Stars"), records.starSprites[2]);
    EXPECT_EQ(SpriteAt(*game, StageEntry(1) + "/Stars"), records.starSprites[0]);
    EXPECT_EQ(SpriteAt(*game, StageEntry(2) + "/Stars"), records.starSprites[0]);
    EXPECT_EQ(SpriteAt(*game, StageEntry(0)), records.slotSprites[fruitsColour]);
    EXPECT_EQ(SpriteAt(*game, "Canvas/SectionPanel"), records.backgroundSprites[0]);
    // The list is closed and opened again around the switch, so it is filled anew in the letter
    // mode.
    ASSERT_TRUE(game->Tap("Canvas/SectionPanel/CloseButton"));

    ASSERT_TRUE(game->Tap(kLobby + "/ModeButton"));
    ASSERT_TRUE(game->Tap(Section(1)));
    EXPECT_EQ(SpriteAt(*game, StageEntry(0) + "/Stars"), records.starSprites[3]);
    EXPECT_EQ(SpriteAt(*game, StageEntry(1) + "/Stars"), records.starSprites[0]);
    EXPECT_EQ(SpriteAt(*game, StageEntry(2) + "/Stars"), records.starSprites[1]);
    EXPECT_EQ(SpriteAt(*game, StageEntry(0)), records.achievementSlotSprites[fruitsColour]);
    EXPECT_EQ(SpriteAt(*game, "Canvas/SectionPanel"), records.backgroundSprites[1]);
}

TEST_F(Lobby, AnEntryOpensItsStagesStudyList) {
    auto game = Enter();
    // Points at the record itself, so the lock set here is the one the list finds, and the stage
    // can later be compared by address.
    StageData* fruits = game->records->GetStageData("Fruits");
    fruits->stages[2].isCharLock = true;  // the list opens every stage it shows
    ASSERT_TRUE(game->Tap(Section(1)));
    EXPECT_FALSE(fruits->stages[2].isCharLock);
    game->audio->ClearEntries();
    ASSERT_TRUE(game->Tap(StageEntry(2)));
    EXPECT_EQ(game->records->currentStage, &fruits->stages[2]);
    EXPECT_TRUE(game->Shown("Canvas/StudyPanel"));
    // The study list replaces both screens beneath it, unlike the stage list, which left the lobby
    // showing.
    EXPECT_FALSE(game->Shown("Canvas/SectionPanel"));
    EXPECT_FALSE(game->Shown(kLobby));
    EXPECT_EQ(game->Played(), (std::vector<std::string>{"confirm"}));
    EXPECT_EQ(LabelAt(*game, "Canvas/StudyPanel/Words/Word0/Korean").text,
              fruits->stages[2].words[0].korWord);
}

TEST_F(Lobby, TheWholeSectionButtonOpensItsListOverTheStageList) {
    auto game = Enter();
    ASSERT_TRUE(game->Tap(Section(1)));
    ASSERT_TRUE(game->Tap("Canvas/SectionPanel/StudyButton"));
    EXPECT_TRUE(game->Shown("Canvas/AllStudyPanel"));
    EXPECT_TRUE(game->Shown("Canvas/SectionPanel"));
    EXPECT_TRUE(game->Tap("Canvas/AllStudyPanel/Header/CloseButton"));
    EXPECT_FALSE(game->Shown("Canvas/AllStudyPanel"));
    const SectionPanelUI& list = *game->scene->FindComponent<SectionPanelUI>(true);
    // After the upper list closes, the stage list must be fully opaque and its button must work
    // again, or the player would be left with a dead screen.
    EXPECT_EQ(list.cg->alpha, 1.0f);
    EXPECT_TRUE(list.studyButton->interactable);
}

TEST_F(Lobby, ASectionNameOutsideTheCatalogueKeepsTheEntries) {
    auto game = Enter();
    // Fruits is opened first to fill the list with four stages, which are the entries expected to
    // remain.
    ASSERT_TRUE(game->Tap(Section(1)));
    Nav(*game).CloseSectionPanel();
    Nav(*game).OpenSectionPanel("Nowhere");
    // An unknown name leaves no section data. The title then shows the name as given, and entries
    // 0 to 3 stay as Fruits left them, with the fifth still hidden.
    EXPECT_EQ(game->records->currentStageData, nullptr);
    EXPECT_EQ(LabelAt(*game, "Canvas/SectionPanel/Header/Title").text, "Nowhere");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(game->Shown(StageEntry(i))) << i;
    EXPECT_FALSE(game->Shown(StageEntry(4)));
}

// ---- Every text fits its box --------------------------------------------------------------------

TEST_F(Lobby, EveryTextFitsItsBoxInEveryLanguage) {
    // Every section's stage list and word lists, and every stage's study list, in both modes.
    test::LabelCheck labels;
    std::string missing;
    // Without its fonts the check cannot measure anything, so the test is skipped and not failed.
    if (!labels.Ready(&missing)) GTEST_SKIP() << missing;
    // Only the fit of the texts is tested here.
    labels.checkContrast = false;
    const char* codes[] = {"en", "ja", "hi", "fa", "zh", "de", "es", "fr", "pt"};
    for (const char* code : codes) {
        test::TempFolders fresh;
        // Five-digit counts put long numbers into the fish labels, and the promotion makes its
        // offer appear, so that its text is measured too.
        SaveSystem::SaveInt("GoldFish", 99999);
        SaveSystem::SaveInt("SilverFish", 99999);
        SaveSystem::SaveInt("Promo", 1);
        auto game = std::make_unique<test::Game>(fresh, code);
        game->Run(2.1f);
        ASSERT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        UIManager& nav = Nav(*game);
        auto check = [&](const std::string& panel) { labels.Check(game->At(panel), code); };
        for (int mode = 0; mode < 2; ++mode) {
            for (int page = 0; page < 3; ++page) {
                // Called directly and not tapped, since the button of the page on show would
                // refuse the tap.
                Ui(*game).TogglePage(page);
                check(kLobby);
            }
            Ui(*game).ToggleMode();
        }
        for (StageData* section : game->records->stageDatas) {
            nav.OpenSectionPanel(section->sectionName);
            check("Canvas/SectionPanel");
            nav.OpenAllStudyPanel();
            check("Canvas/AllStudyPanel");
            nav.CloseAllStudyPanel();
            // Taken by reference, because the address of the stage is handed to the records on the
            // next line and has to be that of the real entry, not of a copy.
            for (Stage& stage : section->stages) {
                game->records->currentStage = &stage;
                nav.OpenStudyPanel();
                check("Canvas/StudyPanel");
                nav.CloseStudyPanel();
            }
            nav.CloseSectionPanel();
        }
    }
    std::string listed;
    // Lists the first twelve faults at most to keep the message readable; the full count is
    // printed with them.
    for (size_t i = 0; i < labels.Faults().size() && i < 12; ++i) {
        listed += "\n  " + labels.Faults()[i];
    }
    EXPECT_TRUE(labels.Faults().empty()) << labels.Faults().size() << " texts overflow" << listed;
}

}  // namespace
}  // namespace ww
