/*
 * Checks the two places where words are studied: the panel with the four words of one stage and
 * the list with all the words of a section. A test launches a game past the start screen, opens
 * one of them by the buttons a player would use, then reads labels, pictures, buttons and played
 * clips from the node tree. Expected texts come mostly from the game's own records, so they follow
 * the content. Saved values are written before the launch, and the fixture's folders let a second
 * launch in the same test find them again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SaveSystem.h"
#include "support/GameFixture.h"
#include "ui/AllStudyPanelUI.h"
#include "ui/StudySlot.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

const std::string kStudy = "Canvas/StudyPanel";
const std::string kAll = "Canvas/AllStudyPanel";

// Path of a word on the stage's panel, where i runs from 0 to 3.
std::string Word(int i) {
    return kStudy + "/Words/Word" + std::to_string(i);
}
// Path of a word in the section list, counted across stages: word i belongs to stage i / 4 and is
// word i % 4 there.
std::string ListWord(int i) {
    return kAll + "/List/Content/Word" + std::to_string(i);
}

// The text is cut at the first mark, and later marks vanish from the second part, so "a|b|c" gives
// "a" and "bc". "|start" shows why lineBreak is reported separately: an empty part alone does not
// tell whether there was a mark.
TEST(LineBreaks, EveryMarkIsDroppedAndThePartsJoinWithNothingBetween) {
    struct Case {
        const char* text;
        const char* first;
        const char* second;
        bool lineBreak;
    } cases[] = {
        {"die Wasser|melone", "die Wasser", "melone", true},
        {"l'employé|de bureau", "l'employé", "de bureau", true},
        {"a|b|c", "a", "bc", true},
        {"|start", "", "start", true},
        {"no mark", "no mark", "", false},
        {"", "", "", false},
        {"سیب‌زمینی|سرخ‌کرده", "سیب‌زمینی", "سرخ‌کرده", true},
    };
    for (const Case& c : cases) {
        const LineBreakParts parts = SplitAtLineBreaks(c.text);
        EXPECT_EQ(parts.firstStr, c.first) << c.text;
        EXPECT_EQ(parts.secondStr, c.second) << c.text;
        EXPECT_EQ(parts.lineBreak, c.lineBreak) << c.text;
    }
}

// The helpers bring a game to a study screen and read it there. Both Open helpers empty the list
// of played clips at the end, so a test sees the sounds made after the screen opened.
class Study : public ::testing::Test {
  protected:
    // Returns the game past the start screen, in the lobby. The tap is checked with EXPECT because
    // ASSERT macros do not compile in a function that returns a value.
    std::unique_ptr<test::Game> Launch(const std::string& languageCode = "en") {
        auto game = std::make_unique<test::Game>(folders, languageCode);
        game->Run(2.1f);
        EXPECT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        return game;
    }
    // Opens the study list of one stage the way the player does: section button, stage entry.
    static void OpenStage(test::Game& game, int section, int stage) {
        // Sections are spread nine to a page: section 4 is on page 0, which needs no page button,
        // and section 10 would be on page 1.
        const int page = section / 9;
        if (page != 0) game.Tap("Canvas/LobbyPanel/Pages/Page" + std::to_string(page));
        // A failed ASSERT leaves this helper only; the calling test goes on, so its later failures
        // may stem from here.
        ASSERT_TRUE(
            game.Tap("Canvas/LobbyPanel/PagePanel/Sections/Section" + std::to_string(section)));
        ASSERT_TRUE(game.Tap("Canvas/SectionPanel/Stages/Stage" + std::to_string(stage)));
        game.audio->ClearEntries();
    }
    // Turns no page, so it serves the sections of the first page, 0 to 8.
    static void OpenWholeSection(test::Game& game, int section) {
        ASSERT_TRUE(
            game.Tap("Canvas/LobbyPanel/PagePanel/Sections/Section" + std::to_string(section)));
        ASSERT_TRUE(game.Tap("Canvas/SectionPanel/StudyButton"));
        game.audio->ClearEntries();
    }
    // Dereferenced unchecked, so the path must name a node that has a Label.
    static const Label& LabelAt(const test::Game& game, const std::string& path) {
        return *game.At(path).GetComponent<Label>();
    }
    static const Button& ButtonAt(const test::Game& game, const std::string& path) {
        return *game.At(path).GetComponent<Button>();
    }
    // The volumes at which the clip was started.
    static std::vector<float> Volumes(const test::Game& game, const std::string& clip) {
        std::vector<float> volumes;
        for (const auto& e : game.audio->Entries()) {
            if (e.kind == SilentAudioBackend::Entry::Kind::Play && e.clip == clip)
                volumes.push_back(e.volume);
        }
        return volumes;
    }

    // Shared by all launches of a test, which is how a setting survives from one game to the next.
    test::TempFolders folders;
};

TEST_F(Study, ShowsTheFourWordsOfTheStageInThePlayersLanguage) {
    // Keys join the section's name and the stage's index from 0: this gives the second stage two
    // stars, seen below as starSprites[2].
    SaveSystem::SaveInt("Fruits1", 2);
    auto game = Launch("de");
    OpenStage(*game, 1, 1);  // Fruits, stage 2: watermelon is marked "die Wasser|melone"
    const Stage& stage = game->records->GetStageData("Fruits")->stages[1];
    EXPECT_EQ(LabelAt(*game, Word(0) + "/Korean").text, "수박");
    EXPECT_EQ(LabelAt(*game, Word(0) + "/Romanization").text, "[subak]");
    EXPECT_EQ(LabelAt(*game, Word(0) + "/Translation").text, "die Wassermelone");
    EXPECT_EQ(game->At(Word(0) + "/PictureBack/Picture").GetComponent<Picture>()->sprite,
              Sprite::Emoji("🍉"));
    for (int i = 1; i < 4; ++i) {
        // Compared with the table's text as it stands, which holds as long as these words carry no
        // line break mark.
        EXPECT_EQ(LabelAt(*game, Word(i) + "/Korean").text, stage.words[i].korWord);
        EXPECT_EQ(LabelAt(*game, Word(i) + "/Translation").text, stage.words[i].germenWord);
    }
    EXPECT_EQ(game->At(kStudy + "/Header/Stars").GetComponent<Picture>()->sprite,
              game->records->starSprites[2]);
    EXPECT_EQ(LabelAt(*game, kStudy + "/Header/Title").text, "VORSCHAU");
    EXPECT_EQ(LabelAt(*game, kStudy + "/Header/Section").text, "Obst");
    EXPECT_EQ(LabelAt(*game, kStudy + "/Header/RomanizationButton/Label").text, "Umschrift");
}

// Switches the romanization off in one game, starts another on the same folders and expects it
// still off, then switches it on again.
TEST_F(Study, HiddenRomanizationHidesFourLinesGreysTheLabelAndSurvivesARestart) {
    const std::string button = kStudy + "/Header/RomanizationButton";
    // The label's colours are the switch's, made legible on the button: grey when off.
    Color shownOn;
    {
        // The inner block destroys this game before the second is launched, so the second can know
        // the setting from the save alone.
        auto game = Launch();
        game->records->SetIsSFX(false);  // the switch clicks anyway
        OpenStage(*game, 0, 0);
        EXPECT_FALSE(game->Shown(button + "/Icon/Cross"));
        shownOn = LabelAt(*game, button + "/Label").color;
        ASSERT_TRUE(game->Tap(button));
        EXPECT_EQ(game->Played(), (std::vector<std::string>{"toggle"}));
        // The saved value tells that the lines are hidden: 1 when off, 0 when shown.
        EXPECT_EQ(SaveSystem::LoadInt("Phonix")->x0fj3c2, 1);
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(game->Shown(Word(i) + "/Romanization")) << i;
        EXPECT_TRUE(game->Shown(button + "/Icon/Cross"));
        const Color off = LabelAt(*game, button + "/Label").color;
        EXPECT_NE(off, shownOn);
        EXPECT_TRUE(off.r == off.g && off.g == off.b) << "grey";
    }
    auto game = Launch();
    // Another stage than before, because the switch holds for the whole game and not for the stage
    // where it was pressed.
    OpenStage(*game, 0, 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(game->Shown(Word(i) + "/Romanization")) << i;
    EXPECT_TRUE(game->Shown(button + "/Icon/Cross"));
    EXPECT_NE(LabelAt(*game, button + "/Label").color, Color::White());
    // The whole-section list obeys the switch too.
    game->scene->FindComponent<UIManager>(true)->OpenAllStudyPanel();
    EXPECT_FALSE(game->Shown(ListWord(0) + "/Romanization"));

    ASSERT_TRUE(game->Tap(button));
    EXPECT_EQ(SaveSystem::LoadInt("Phonix")->x0fj3c2, 0);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(game->Shown(Word(i) + "/Romanization")) << i;
    // Compared with the colour noted in the first game, so switching back must restore exactly the
    // look it had.
    EXPECT_EQ(LabelAt(*game, button + "/Label").color, shownOn);
}

TEST_F(Study, APronunciationButtonRestsUntilItsClipHasPlayed) {
    auto game = Launch();
    game->records->SetIsSFX(false);  // pronunciations play whatever the effects setting
    OpenStage(*game, 1, 1);
    const WordData& word = game->records->currentStage->words[0];
    ASSERT_NE(word.soundClip, nullptr);
    const float length = word.soundClip->Length();
    // Leaves room for the check made 0.1 s before the clip's end, which would otherwise fall on
    // the tap itself or before it.
    ASSERT_GT(length, 0.3f);
    const std::string sound = Word(0) + "/SoundButton";
    const Picture& icon = *game->At(sound + "/Icon").GetComponent<Picture>();
    const StudySlot& slot = *game->At(Word(0)).GetComponent<StudySlot>();

    ASSERT_TRUE(game->Tap(sound));
    EXPECT_EQ(Volumes(*game, word.soundClip->name), std::vector<float>{1.0f});
    EXPECT_FALSE(ButtonAt(*game, sound).interactable);
    EXPECT_EQ(icon.color, slot.disableColor);
    // A resting button refuses the press. The count at the end of the test confirms that no second
    // start slipped through.
    EXPECT_FALSE(game->Tap(sound));
    EXPECT_TRUE(game->Tap(Word(1) + "/SoundButton")) << "another word plays beside it";

    // The two runs straddle the clip's end: a clip of 1 s is looked at after 0.9 s, still resting,
    // and after 1.1 s, awake.
    game->Run(length - 0.1f);
    EXPECT_FALSE(ButtonAt(*game, sound).interactable);
    game->Run(0.2f);
    EXPECT_TRUE(ButtonAt(*game, sound).interactable);
    EXPECT_EQ(icon.color, Color::White());
    EXPECT_EQ(Volumes(*game, word.soundClip->name).size(), 1u) << "played to its end once";
}

// A sound that ends as soon as it starts (no sound device, a clip the mixer could not load)
// gives its button back at once, in both lists, instead of leaving it dead.
TEST_F(Study, ASoundThatEndsAtOnceGivesItsButtonBack) {
    // Records plays like the silent backend but reports every sound as finished, which is what the
    // slots see when nothing can be heard.
    struct PlaysNothing : SilentAudioBackend {
        bool IsPlaying(int) const override { return false; }
    };
    auto game = Launch();
    auto deaf = std::make_unique<PlaysNothing>();
    // Taken before the move, which leaves deaf empty. The game's pointer has to follow the swap,
    // because OpenStage clears the played clips through it.
    game->audio = deaf.get();
    audio::SetBackend(std::move(deaf));
    OpenStage(*game, 0, 0);
    const std::string sound = Word(0) + "/SoundButton";
    ASSERT_TRUE(game->Tap(sound));
    // The button comes back as the game runs on, so a short run is needed before looking.
    game->Run(0.1f);
    EXPECT_TRUE(ButtonAt(*game, sound).interactable);
    EXPECT_TRUE(game->Tap(sound)) << "and can be pressed again";
    // Goes back to the section and opens its whole list, which must give its own buttons back in
    // the same way.
    ASSERT_TRUE(game->Tap("Canvas/StudyPanel/Header/BackButton"));
    ASSERT_TRUE(game->Tap("Canvas/SectionPanel/StudyButton"));
    const std::string listed = ListWord(1) + "/SoundButton";
    ASSERT_TRUE(game->Tap(listed));
    game->Run(0.1f);
    EXPECT_TRUE(ButtonAt(*game, listed).interactable);
}

TEST_F(Study, AWordWithoutAClipDoesNothing) {
    auto game = Launch();
    // The clip is taken away before the stage opens. The button still accepts the press, but it
    // must neither start a sound nor go to rest.
    game->records->GetStageData("Animals")->stages[0].words[2].soundClip = nullptr;
    OpenStage(*game, 0, 0);
    const std::string sound = Word(2) + "/SoundButton";
    EXPECT_TRUE(game->Tap(sound));
    EXPECT_TRUE(ButtonAt(*game, sound).interactable);
    EXPECT_EQ(game->Played(), std::vector<std::string>{});
}

TEST_F(Study, ThePlayControlStartsTheQuiz) {
    auto game = Launch();
    OpenStage(*game, 2, 0);
    int started = 0;
    // Counts the event, so a start raised twice fails as well as one never raised.
    const Subscription token = game->hub->onStartGame.Subscribe([&] { ++started; });
    ASSERT_TRUE(game->Tap(kStudy + "/PlayButton"));
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(game->Shown("Canvas/IngamePanel"));
    EXPECT_FALSE(game->Shown(kStudy));
    EXPECT_EQ(game->Played(), (std::vector<std::string>{"start"}));
}

TEST_F(Study, BackLeadsToTheSameStageList) {
    auto game = Launch();
    OpenStage(*game, 1, 3);
    ASSERT_TRUE(game->Tap(kStudy + "/Header/BackButton"));
    EXPECT_FALSE(game->Shown(kStudy));
    EXPECT_TRUE(game->Shown("Canvas/LobbyPanel"));
    EXPECT_TRUE(game->Shown("Canvas/SectionPanel"));
    EXPECT_EQ(LabelAt(*game, "Canvas/SectionPanel/Header/Title").text, "Fruits");
}

// Starts in the third stage (index 2) and moves on to index 3, shown as "STAGE 4" because titles
// count from 1. The three stars saved under Fruits3 must appear with it.
TEST_F(Study, TheNextStageEventShowsTheNextStagesWords) {
    SaveSystem::SaveInt("Fruits3", 3);
    auto game = Launch();
    OpenStage(*game, 1, 2);
    ASSERT_TRUE(game->Tap(kStudy + "/PlayButton"));
    // Ends the quiz first, so the move to the next stage is made from the results.
    game->hub->EndStage();
    game->records->SetNextStage();
    const Stage& next = game->records->GetStageData("Fruits")->stages[3];
    // Compares addresses: the current stage must be the very object in the records, not an equal
    // copy.
    EXPECT_EQ(game->records->currentStage, &next);
    EXPECT_TRUE(game->Shown(kStudy));
    EXPECT_EQ(LabelAt(*game, Word(0) + "/Korean").text, next.words[0].korWord);
    EXPECT_EQ(LabelAt(*game, kStudy + "/Header/Stage/Text").text, "STAGE 4");
    EXPECT_EQ(game->At(kStudy + "/Header/Stars").GetComponent<Picture>()->sprite,
              game->records->starSprites[3]);
}

// ---- The whole-section list ---------------------------------------------------------------------

TEST_F(Study, AWholeSectionOfKStagesShowsFourKNumberedWords) {
    // The order is chosen to reuse the slots: 16 words, then 24, then 16 again, so the last case
    // fails if slots 16 to 23 stay shown after the Animals.
    struct Case {
        int section;
        const char* name;
        size_t stages;
    } cases[] = {{4, "Drinks", 4}, {0, "Animals", 6}, {1, "Fruits", 4}};
    auto game = Launch();
    const AllStudyPanelUI& list = *game->scene->FindComponent<AllStudyPanelUI>(true);
    Node& content = game->At(kAll + "/List/Content");
    for (const Case& c : cases) {
        OpenWholeSection(*game, c.section);
        const StageData& section = *game->records->GetStageData(c.name);
        ASSERT_EQ(section.stages.size(), c.stages);
        // Looks at 24 slots, the six stages of the longest case times four words, so the unused
        // ones are checked to be hidden.
        for (size_t i = 0; i < 24; ++i) {
            EXPECT_EQ(game->Shown(ListWord(static_cast<int>(i))), i < 4 * c.stages)
                << c.name << " " << i;
            if (i >= 4 * c.stages) continue;
            // Slot 6 holds stage 1, word 2, and its label starts with "7. " because the numbers
            // count from 1.
            const WordData& word = section.stages[i / 4].words[i % 4];
            EXPECT_EQ(LabelAt(*game, ListWord(static_cast<int>(i)) + "/Korean").text,
                      std::to_string(i + 1) + ". " + word.korWord);
            EXPECT_EQ(LabelAt(*game, ListWord(static_cast<int>(i)) + "/Romanization").text,
                      "[" + word.phonics + "]");
        }
        EXPECT_EQ(content.position.y, list.topY) << "opens at its top";
        // The list ends below its last word.
        const Node& last = game->At(ListWord(static_cast<int>(4 * c.stages - 1)));
        // A word's position is its middle, so half its height is added to reach its lower edge
        // before the padding.
        EXPECT_NEAR(content.size.y, last.position.y + last.size.y / 2 + list.contentBottomPadding,
                    0.5f);
        // Scroll away, close, open again: back at the top.
        content.position.y = list.topY - 600;
        ASSERT_TRUE(game->Tap(kAll + "/Header/CloseButton"));
        // Closes the section as well, since the next case picks its section from the lobby.
        ASSERT_TRUE(game->Tap("Canvas/SectionPanel/CloseButton"));
    }
    // Opens once more after the last case was scrolled away, so that case's return to the top is
    // checked too.
    OpenWholeSection(*game, 3);
    EXPECT_EQ(content.position.y, list.topY);
    EXPECT_EQ(LabelAt(*game, kAll + "/Header/Title").text, "PREVIEW");
    EXPECT_EQ(LabelAt(*game, kAll + "/Header/SubTitle").text, "Food · SEE ALL");
}

TEST_F(Study, TheTopButtonScrollsBackWithTheInertiaOffForAMoment) {
    auto game = Launch();
    OpenWholeSection(*game, 0);
    const AllStudyPanelUI& list = *game->scene->FindComponent<AllStudyPanelUI>(true);
    Node& content = game->At(kAll + "/List/Content");
    content.position.y = list.topY - 900;
    ASSERT_TRUE(game->Tap(kAll + "/Header/TopButton"));
    EXPECT_EQ(content.position.y, list.topY);
    // Inertia goes off with the jump and must be back within a tenth of a second, or the list
    // would stop coasting for good.
    EXPECT_FALSE(list.sr->inertia);
    game->Run(0.1f);
    EXPECT_TRUE(list.sr->inertia);
}

TEST_F(Study, AListClosedWhileCoastingReopensAtItsTop) {
    auto game = Launch();
    OpenWholeSection(*game, 0);
    const AllStudyPanelUI& list = *game->scene->FindComponent<AllStudyPanelUI>(true);
    Node& content = game->At(kAll + "/List/Content");
    // A quick flick upwards, then the list is closed at once, while it still coasts.
    list.sr->BeginDrag({500, 1200});
    // Four steps of 120 units, each a thirtieth of a second, make a flick of 3600 units a second.
    for (int i = 1; i <= 4; ++i) list.sr->Drag({500, 1200.0f - 120.0f * i}, 1.0f / 30.0f);
    list.sr->EndDrag();
    game->Run(0.2f);
    // These two checks are the test's starting condition: without a list that has moved and is
    // still moving, the reopening below would prove nothing.
    ASSERT_LT(content.position.y, list.topY - 500) << "the flick moves the list";
    ASSERT_NE(list.sr->Velocity(), 0.0f) << "and it is still coasting";
    ASSERT_TRUE(game->Tap(kAll + "/Header/CloseButton"));
    ASSERT_TRUE(game->Tap("Canvas/SectionPanel/StudyButton"));
    // Time has to pass after reopening, because speed left over from the flick would show only as
    // the list drifts from its top.
    game->Run(1.0f);
    EXPECT_EQ(content.position.y, list.topY);
    EXPECT_EQ(list.sr->Velocity(), 0.0f);
}

TEST_F(Study, AWholeSectionPronunciationPlaysSofterAndGivesItsButtonBack) {
    auto game = Launch();
    OpenWholeSection(*game, 1);
    // The same word as slot 6 below: 6 / 4 is stage 1 and 6 % 4 is word 2.
    const WordData& word = game->records->GetStageData("Fruits")->stages[1].words[2];
    const std::string sound = ListWord(6) + "/SoundButton";
    ASSERT_TRUE(game->Tap(sound));
    // Softer than on the stage's panel, where the same kind of button plays at 1.0.
    EXPECT_EQ(Volumes(*game, word.soundClip->name), std::vector<float>{0.8f});
    EXPECT_FALSE(ButtonAt(*game, sound).interactable);
    game->Run(word.soundClip->Length() + 0.1f);
    EXPECT_TRUE(ButtonAt(*game, sound).interactable);
}

TEST_F(Study, ListedWordsBelowTheHeaderCannotBePressedThroughIt) {
    auto game = Launch();
    OpenWholeSection(*game, 0);
    Node& content = game->At(kAll + "/List/Content");
    // Move the third word's sound button right under the header's middle.
    const Rect header = game->At(kAll + "/Header").WorldRect();
    const Rect button = game->At(ListWord(2) + "/SoundButton").WorldRect();
    // Shifts the content by the distance between the two middles: with the header's at 100 and the
    // button's at 700, it moves by -600 and they coincide.
    content.position.y += (header.y + header.h / 2) - (button.y + button.h / 2);
    // The button is still in the list, but the header lies over it, so the tap must not get
    // through or start a sound.
    EXPECT_FALSE(game->Tap(ListWord(2) + "/SoundButton"));
    EXPECT_EQ(game->Played(), std::vector<std::string>{});
}

}  // namespace
}  // namespace ww
