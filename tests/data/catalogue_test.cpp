/*
 * Checks how section texts become stages of four words, with their clips, colours, distractors and
 * saved progress. Line and Lines make numbered text whose fields can be recognised after parsing.
 * Built wires a DataBringer to the records controller and the quiz, and loading the scene does the
 * parsing, so the results can be read once it is constructed. Saved progress has to be stored
 * before that point.
 */
#include <gtest/gtest.h>

#include "data/DataBringer.h"
#include "data/DataController.h"
#include "data/SaveSystem.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "quiz/InGameController.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

// Makes one line of eleven fields, each a prefix and the line number: field 0 is the Korean word,
// 1 the phonics, 2 the English word and 10 the Portuguese one. The tail is glued to the last
// field, so ",extra" adds a twelfth.
std::string Line(int i, const std::string& tail = "") {
    const std::string n = std::to_string(i);
    return "k" + n + ",r" + n + ",en" + n + ",ja" + n + ",hi" + n + ",fa" + n + ",zh" + n + ",de" +
           n + ",es" + n + ",fr" + n + ",pt" + n + tail;
}

// Puts line feeds between the lines and none after the last. A count of 0 gives an empty text.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + Line(i);
    return text;
}

struct Built {
    Scene scene;
    DataBringer* bringer = nullptr;
    DataController* records = nullptr;
    InGameController* quiz = nullptr;
    std::vector<AudioClip> clips = std::vector<AudioClip>(12);

    // The sections, the distractor text and both links must be set before Load, which builds the
    // catalogue from them. The static is cleared first so that an earlier test's controller is not
    // found.
    explicit Built(std::vector<StageBaseData> sections, std::string dummy = "가,나") {
        DataController::ResetInstance();
        Node& recordsNode = scene.Root().AddChild("DataController");
        records = &recordsNode.AddComponent<DataController>();
        Node& bringerNode = recordsNode.AddChild("DataBringer");
        bringer = &bringerNode.AddComponent<DataBringer>();
        bringer->stageBaseData = std::move(sections);
        bringer->dummyBaseData.data = std::move(dummy);
        records->stageDataTransform = &bringerNode;
        quiz = &scene.Root().AddChild("Quiz").AddComponent<InGameController>();
        bringer->inGameController = quiz;
        scene.Load();
    }
    // Clears the static before the scene member, which owns the controller, is destroyed.
    ~Built() { DataController::ResetInstance(); }
};

TEST(Catalogue, SectionTextCases) {
    test::TempFolders folders;
    struct Case {
        const char* what;
        std::string text;
        size_t stages;
    } cases[] = {
        {"9 lines: the ninth is ignored", Lines(9), 2},
        {"8 lines and a line feed", Lines(8) + "\n", 2},
        {"3 lines: no stages", Lines(3), 0},
        {"empty", "", 0},
    };
    std::vector<StageBaseData> sections;
    // Takes the first character of each description into the name, which keeps the section names
    // distinct.
    for (const Case& c : cases)
        sections.push_back({std::string("S") + c.what[0] + "x", {}, c.text});
    Built built(sections);
    // Checked first because the loop indexes one built section for each case. Four lines make a
    // stage and a remainder is dropped: 9 lines give 2 stages, 3 lines give none.
    ASSERT_EQ(built.records->stageDatas.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const StageData& s = *built.records->stageDatas[i];
        EXPECT_EQ(s.stages.size(), cases[i].stages) << cases[i].what;
        EXPECT_EQ(s.sectionName, sections[i].dataName);
        EXPECT_EQ(s.boardID, static_cast<int>(i));
        for (size_t st = 0; st < s.stages.size(); ++st)
            EXPECT_EQ(s.stages[st].stageNumber, static_cast<int>(st));
    }
    EXPECT_EQ(built.records->GetAllSectionName().size(), std::size(cases))
        << "empty sections are listed";
}

TEST(Catalogue, FieldsClipsAndColours) {
    test::TempFolders folders;
    std::vector<StageBaseData> sections;
    for (int i = 0; i < 10; ++i)
        sections.push_back({"Sec" + std::string(1, char('A' + i)), {}, Lines(8)});
    // Section 0: twelve fields on line 1, a carriage return on line 2, six clips for eight lines.
    sections[0].data = Line(0) + "\n" + Line(1, ",extra") + "\n" + Line(2) + "\r\n" + Line(3);
    for (int i = 4; i < 8; ++i) sections[0].data += "\n" + Line(i);
    {
        // Declared before Built so that the clips outlive the scene, whose words point to them.
        std::vector<AudioClip> clips(6);
        for (auto& c : clips) sections[0].audioClips.push_back(&c);
        Built built(sections);
        const StageData& first = *built.records->stageDatas[0];
        const WordData& w0 = first.stages[0].words[0];
        EXPECT_EQ(w0.korWord, "k0");
        EXPECT_EQ(w0.phonics, "r0");
        EXPECT_EQ(w0.engWord, "en0");
        EXPECT_EQ(w0.portugalWord, "pt0");
        EXPECT_EQ(first.stages[0].words[1].portugalWord, "pt1") << "the twelfth field is ignored";
        EXPECT_EQ(first.stages[0].words[2].portugalWord, "pt2\r") << "a carriage return is kept";
        // Clips are matched by line number, stage * 4 + word: 1 * 4 + 1 = 5 is the last of the
        // six. Words 2 and 3 would need clips 6 and 7 and get null.
        EXPECT_EQ(first.stages[1].words[1].soundClip, &clips[5]);
        EXPECT_EQ(first.stages[1].words[2].soundClip, nullptr);
        EXPECT_EQ(first.stages[1].words[3].soundClip, nullptr);
        const StageData& tenth = *built.records->stageDatas[9];
        EXPECT_EQ(tenth.boardID, 9);
        // The colour does not keep up with boardID: the tenth section is back at colour 0.
        EXPECT_EQ(tenth.colorID, 0);
    }
}

TEST(Catalogue, ShortLinesGetEmptyFieldsAndEmptyOrBrokenDistractorPiecesAreSkipped) {
    test::TempFolders folders;
    // The short line and three full ones make exactly one stage. In the distractor text the empty
    // pieces are dropped, as is the two-byte piece, an unfinished UTF-8 character. A longer piece
    // gives its first character only, so "다라" becomes "다".
    Built built({{"Short", {}, "a,b\n" + Lines(3)}}, "가,,나,\xEC\x82,다라,");
    const WordData& w = built.records->stageDatas[0]->stages[0].words[0];
    EXPECT_EQ(w.korWord, "a");
    EXPECT_EQ(w.phonics, "b");
    EXPECT_EQ(w.engWord, "");
    EXPECT_EQ(w.portugalWord, "");
    EXPECT_TRUE(folders.Logged("fewer than eleven fields"));
    EXPECT_EQ(built.quiz->dummys, (std::vector<std::string>{"가", "나", "다"}));
}

TEST(Catalogue, LoadsSavedProgressOntoTheStages) {
    test::TempFolders folders;
    // Keys are the section name and the stage number, with a suffix for the other values:
    // "Fruits1" is the grade of stage 1 and "Fruits1Char" its second grade. No open stage is saved
    // here, so openID comes out as its default, 3.
    SaveSystem::SaveInt("Fruits1", 2);
    SaveSystem::SaveInt("Fruits1Char", 3);
    SaveSystem::SaveBool("Fruits0Rewarded", true);
    SaveSystem::SaveInt("FruitsopenCharID", 5);
    Built built({{"Fruits", {}, Lines(8)}});
    const StageData& s = *built.records->stageDatas[0];
    EXPECT_EQ(s.openID, 3);
    EXPECT_EQ(s.openCharID, 5);
    EXPECT_EQ(s.stages[1].stageGrade, 2);
    EXPECT_EQ(s.stages[1].charStageGrade, 3);
    EXPECT_TRUE(s.stages[0].isRewarded);
    EXPECT_FALSE(s.stages[0].isCharRewarded);
    EXPECT_FALSE(s.stages[0].isLock);
}

}  // namespace
}  // namespace ww
