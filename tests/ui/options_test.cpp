/*
 * Drives the options panel by tapping nodes by path in a running test game, then reads labels,
 * positions, recorded sounds and stored settings back. Every test starts through EnterOptions,
 * which walks from the start panel through the lobby, so the lobby is already built before a
 * language changes. The tests cover the language choices, the turn to right-to-left layout, the
 * texts of the other panels, and the sound switches. A tap that later steps depend on is mostly an
 * ASSERT, since those checks would otherwise read the wrong screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "data/SaveSystem.h"
#include "platform/Preferences.h"
#include "support/GameFixture.h"
#include "ui/OptionPanelUI.h"

namespace ww {
namespace {

const std::string kOptions = "Canvas/OptionPanel";
const std::string kLobby = "Canvas/LobbyPanel";

// Language numbers are used as they stand in the node names, so Choice(4) gives
// "Canvas/OptionPanel/Languages/Language4".
std::string Choice(int language) {
    return kOptions + "/Languages/Language" + std::to_string(language);
}

class Options : public ::testing::Test {
  protected:
    // The checks here are EXPECT because a gtest ASSERT returns without a value and cannot compile
    // in a function that returns one. A failed tap is therefore reported, but the caller still
    // receives the game.
    std::unique_ptr<test::Game> EnterOptions() {
        auto game = std::make_unique<test::Game>(folders);
        game->Run(2.1f);
        EXPECT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        EXPECT_TRUE(game->Tap(kLobby + "/OptionsButton"));
        // Entering the game and opening the panel may already have made sounds; dropping them lets
        // a test count from zero.
        game->audio->ClearEntries();
        return game;
    }
    // The component is dereferenced unchecked, so the path must name a node that carries a Label.
    static const Label& LabelAt(const test::Game& game, const std::string& path) {
        return *game.At(path).GetComponent<Label>();
    }
    static int Played(const test::Game& game, const std::string& clip) {
        const auto played = game.Played();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    // Being a fixture member, this outlives the games a test creates, and two games in one test
    // share the same folders.
    test::TempFolders folders;
};

TEST_F(Options, EachLanguageRewritesTheScreenAtOnceMarksItsChoiceAndIsStored) {
    // English stands last, so its row follows Portuguese and proves a real change back instead of
    // the texts the panel opened with.
    struct Case {
        int language;
        const char* title;
        const char* sound;
        const char* languageLabel;
        const char* marked;
    } cases[] = {
        {2, "設定", "音", "言語", "▶ 日本語 ◀"},
        {3, "स्थापना", "ध्वनि", "भाषा: हिन्दी", "▶ हिन्दी ◀"},
        {4, "گزینه", "صدا", "فارسی", "▶ فارسی ◀"},
        {5, "選項", "聲音", "語", "▶ 繁體中文 ◀"},
        {6, "OPTIONEN", "GERÄUSCHE", "SPRACHE", "▶ Deutsch ◀"},
        {7, "OPCIONES", "SONIDOS", "IDIOMA", "▶ español ◀"},
        {8, "OPTIONS", "DES SONS", "LANGUE", "▶ français ◀"},
        {9, "OPÇÕES", "SONS", "LINGUAGEM", "▶ português ◀"},
        {1, "OPTIONS", "SOUNDS", "LANGUAGE", "▶ ENGLISH ◀"},
    };
    // Indexed by language number minus one: with language 4 chosen, choice 5 must show plain[4],
    // the unmarked Chinese name.
    const char* plain[] = {"ENGLISH", "日本語",  "हिन्दी",    "فارسی",    "繁體中文",
                           "Deutsch", "español", "français", "português"};
    auto game = EnterOptions();
    // The mark's colour is the highlight made legible on the screen: the same for every choice.
    std::optional<Color> mark;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Cleared on each pass, so the count of one below belongs to this tap alone.
        game->audio->ClearEntries();
        ASSERT_TRUE(game->Tap(Choice(c.language)));
        EXPECT_EQ(Played(*game, "cat_toggle"), 1);
        EXPECT_EQ(LabelAt(*game, kOptions + "/Header/Title").text, c.title);
        EXPECT_EQ(LabelAt(*game, kOptions + "/Sounds/Label").text, c.sound);
        EXPECT_EQ(LabelAt(*game, kOptions + "/Languages/Label").text, c.languageLabel);
        // The labels take the language, so Persian is set right to left and Hindi shaped.
        EXPECT_EQ(LabelAt(*game, kOptions + "/Header/Title").language, c.language);
        // All nine choices are checked after each tap, which also catches a previous choice that
        // kept its arrows or colour.
        for (int n = 1; n <= 9; ++n) {
            const Label& choice = LabelAt(*game, Choice(n) + "/Text");
            EXPECT_EQ(choice.language, n) << "each choice keeps its own script";
            if (n == c.language) {
                EXPECT_EQ(choice.text, c.marked);
                EXPECT_NE(choice.color, Color::White());
                // The first row supplies the reference colour, so the comparison below starts to
                // tell something from the second row on.
                if (!mark) mark = choice.color;
                EXPECT_EQ(choice.color, *mark);
            } else {
                EXPECT_EQ(choice.text, plain[n - 1]) << n;
                EXPECT_EQ(choice.color, Color::White()) << n;
            }
        }
        // The choice has to reach three places: the running records, the hub and the save. An
        // absent save entry takes the fallback, so the comparison still runs.
        EXPECT_EQ(game->records->language, c.language);
        EXPECT_EQ(game->hub->lang, c.language);
        EXPECT_EQ(SaveSystem::LoadInt("Language").value_or(FVG3(0)).x0fj3c2, c.language);
    }
}

// The options stay shown while the language changes: they turn to its reading direction at
// once, not at their next showing, and only once however often the choice is pressed.
TEST_F(Options, AChoiceTurnsTheShownScreenToItsReadingDirectionAtOnce) {
    auto game = EnterOptions();
    // Measures anew on every call, so the same path can be compared before and after a turn. A
    // node at x 100 with width 40 gives 120.
    auto centreX = [&](const std::string& path) {
        const Rect r = game->At(path).WorldRect();
        return r.x + r.w / 2;
    };
    const std::string close = kOptions + "/CloseButton";
    const std::string music = kOptions + "/Sounds/MusicSwitch";
    const std::string effects = kOptions + "/Sounds/SfxSwitch";
    EXPECT_GT(centreX(close), 500.0f);
    EXPECT_LT(centreX(music), centreX(effects));
    // Mirroring twice restores the original layout, so a turn made on every press would pass the
    // first round and fail the second.
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(game->Tap(Choice(4)));
        EXPECT_LT(centreX(close), 500.0f) << "press " << press;
        EXPECT_GT(centreX(music), centreX(effects)) << "press " << press;
    }
    // Japanese reads left to right, so this shows that the layout returns for a language other
    // than English too.
    ASSERT_TRUE(game->Tap(Choice(2)));
    EXPECT_GT(centreX(close), 500.0f);
    EXPECT_LT(centreX(music), centreX(effects));
    // The button must also take a tap at its restored place, not just be drawn there.
    EXPECT_TRUE(game->Tap(close));
}

TEST_F(Options, ALanguageChangeShowsAtOnceOnTheLobbyAndOnAReopenedStageList) {
    auto game = EnterOptions();
    const std::string stageListTitle = "Canvas/SectionPanel/Header/Title";
    const std::string sectionName = kLobby + "/PagePanel/Sections/Section0/Name/Text";
    ASSERT_TRUE(game->Tap(Choice(3)));
    ASSERT_TRUE(game->Tap(kOptions + "/CloseButton"));
    EXPECT_EQ(LabelAt(*game, sectionName).text, "जानवर");
    EXPECT_EQ(LabelAt(*game, sectionName).language, 3);
    EXPECT_EQ(LabelAt(*game, kLobby + "/HouseButton/Caption").text, "स्किन शॉप");

    // Opening the stage list in Hindi first means the later Persian check needs a title that is
    // rewritten on reopening, not one filled in once.
    ASSERT_TRUE(game->Tap(kLobby + "/PagePanel/Sections/Section0"));
    EXPECT_EQ(LabelAt(*game, stageListTitle).text, "जानवर");
    ASSERT_TRUE(game->Tap("Canvas/SectionPanel/CloseButton"));

    ASSERT_TRUE(game->Tap(kLobby + "/OptionsButton"));
    ASSERT_TRUE(game->Tap(Choice(4)));
    ASSERT_TRUE(game->Tap(kOptions + "/CloseButton"));
    EXPECT_EQ(LabelAt(*game, sectionName).text, "حیوانات");
    ASSERT_TRUE(game->Tap(kLobby + "/PagePanel/Sections/Section0"));
    EXPECT_EQ(LabelAt(*game, stageListTitle).text, "حیوانات");
    EXPECT_EQ(LabelAt(*game, stageListTitle).language, 4);
}

TEST_F(Options, TheSwitchesShowTheirStatePlayTheToggleAlwaysAndSurviveARestart) {
    {
        auto game = EnterOptions();
        const auto* ui = game->scene->FindComponent<OptionPanelUI>(true);
        const std::string music = kOptions + "/Sounds/MusicSwitch";
        const std::string sfx = kOptions + "/Sounds/SfxSwitch";
        EXPECT_FALSE(game->Shown(music + "/Cross"));
        EXPECT_FALSE(game->Shown(sfx + "/Cross"));

        // Effects go off first, so the tap on the music switch is made with effects already off
        // and must still be heard; hence two toggle sounds below.
        ASSERT_TRUE(game->Tap(sfx));
        ASSERT_TRUE(game->Tap(music));
        EXPECT_TRUE(game->Shown(music + "/Cross"));
        EXPECT_TRUE(game->Shown(sfx + "/Cross"));
        EXPECT_EQ(game->At(music).GetComponent<Picture>()->sprite, ui->slotOnOffImg[0]);
        // The toggle sound ignores the setting, so switching the effects off is heard too.
        EXPECT_EQ(Played(*game, "toggle"), 2);
        // The music starts again, silent.
        const auto& entries = game->audio->Entries();
        // Searches from the newest entry backwards, so the volume checked is that of the latest
        // start of the music.
        const auto bgm = std::find_if(entries.rbegin(), entries.rend(), [](const auto& e) {
            return e.kind == SilentAudioBackend::Entry::Kind::Play && e.clip == "bgm";
        });
        ASSERT_NE(bgm, entries.rend());
        EXPECT_EQ(bgm->volume, 0.0f);
        // The default of 1 means a key that was never written reads as on and fails; only a stored
        // 0 passes.
        EXPECT_EQ(preferences::GetInt("IsBGM", 1), 0);
        EXPECT_EQ(preferences::GetInt("IsSFX", 1), 0);
    }
    // The first game has been destroyed with its block, so the second cannot take the switch
    // states from it and has to find them in what was stored.
    preferences::Reload();
    auto game = EnterOptions();
    EXPECT_FALSE(game->records->GetIsBGM());
    EXPECT_FALSE(game->records->GetIsSFX());
    EXPECT_TRUE(game->Shown(kOptions + "/Sounds/MusicSwitch/Cross"));
    // One tap from the restored off state must turn the music on, which shows the switch follows
    // the loaded setting and not a fresh default.
    ASSERT_TRUE(game->Tap(kOptions + "/Sounds/MusicSwitch"));
    EXPECT_FALSE(game->Shown(kOptions + "/Sounds/MusicSwitch/Cross"));
    EXPECT_TRUE(game->records->GetIsBGM());
}

}  // namespace
}  // namespace ww
