/*
 * Plays driver scripts against the game from launch and checks what they leave behind: the exit
 * code, the printed errors, a screenshot, a dump of the node tree and the stored grade. Scripts
 * come from strings in the tests or from files, and a `tree` command at the end writes the JSON
 * that the assertions read. Waits in the scripts matter, as the enter button cannot be pressed
 * right after launch.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "data/SaveSystem.h"
#include "platform/Json.h"
#include "platform/Storage.h"
#include "support/DriverScript.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

class DriverRun : public ::testing::Test {
  protected:
    // Returns the run's exit code; `output`, when given, receives the text that the failure checks
    // search.
    int Play(const std::string& script, std::string* output = nullptr) {
        return test::PlayScript(folders, script, output);
    }
    // A new fixture is made for each test, so saves do not pass from one test to another, though
    // several Play calls in one test share these folders.
    test::TempFolders folders;
};

TEST_F(DriverRun, FromLaunchToTheLobby) {
    const auto shot = folders.root / "lobby.png";
    const auto tree = folders.root / "tree.json";
    ASSERT_EQ(Play("# launch, wait for the enter button, go in\n"
                   "wait 2.5\n"
                   "press Canvas/StartPanel/EnterButton\n"
                   "wait 1\n"
                   "shot " +
                   shot.string() +
                   "\n"
                   "tree " +
                   tree.string() +
                   "\n"
                   "quit\n"),
              0);
    // More than 1000 bytes rules out an empty or barely started image without tying the test to
    // exact pixels.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    const auto text = storage::ReadTextFile(tree);
    ASSERT_TRUE(text);
    const auto doc = json::Parse(*text);
    ASSERT_TRUE(doc && doc->is_array());
    bool lobby = false, start = false;
    for (const auto& node : *doc) {
        lobby |= node.at("path") == "Canvas/LobbyPanel";
        start |= node.at("path") == "Canvas/StartPanel";
        // Holds for every listed node, not only for the two panels looked for.
        EXPECT_EQ(node.at("rect").size(), 4u);
    }
    EXPECT_TRUE(lobby);
    EXPECT_FALSE(start) << "only active nodes are listed";
}

TEST_F(DriverRun, AFailingStepSaysWhyAndExitsNonZero) {
    std::string output;
    // The button exists but is not awake, since nothing waits before the press; the next script
    // names a node that does not exist, and each gets its own message.
    EXPECT_EQ(Play("press Canvas/StartPanel/EnterButton\n", &output), 1);
    EXPECT_NE(output.find("cannot be pressed now"), std::string::npos) << output;
    EXPECT_EQ(Play("press Canvas/NoSuchThing\n", &output), 1);
    EXPECT_NE(output.find("no node Canvas/NoSuchThing"), std::string::npos) << output;
    EXPECT_EQ(Play("jump 3\n", &output), 1);
    EXPECT_NE(output.find("unknown command jump"), std::string::npos) << output;
}

TEST_F(DriverRun, TapGoesThroughTheHitTest) {
    const auto tree = folders.root / "tree.json";
    // The first tap comes at launch, where a press would fail, yet the script goes on; the second,
    // after 2.2, is the one that enters. The script ends with code 0 without a `quit`.
    ASSERT_EQ(Play("tap 500 800\nwait 2.2\ntap 500 800\nwait 0.5\ntree " + tree.string() + "\n"),
              0);
    const auto text = storage::ReadTextFile(tree).value_or("");
    // The quotes are part of the search, so a path of a child below the lobby panel does not
    // count.
    EXPECT_NE(text.find("\"Canvas/LobbyPanel\""), std::string::npos);
}

TEST_F(DriverRun, AWholeStageFromTheStartScreenToTheResultsByKeyboardAlone) {
    const auto script = storage::ReadTextFile(std::filesystem::path(WW_SOURCE_ASSETS) / ".." /
                                              "tests" / "scripts" / "whole-stage-by-keyboard.txt");
    ASSERT_TRUE(script);
    // The leading newline ties the match to the start of a line, so the same word inside a comment
    // line is allowed.
    for (const char* command : {"press ", "tap "}) {
        EXPECT_EQ(script->find(std::string("\n") + command), std::string::npos)
            << "keys and typing only";
    }
    const auto tree = folders.root / "tree.json";
    std::string output;
    // The added command needs a line of its own, so the script file must end with a newline.
    ASSERT_EQ(Play(*script + "tree " + tree.string() + "\nquit\n", &output), 0) << output;
    // A missing file becomes empty text, which is no JSON array, so the assertion below stops the
    // test before the loop.
    const auto doc = json::Parse(storage::ReadTextFile(tree).value_or(""));
    ASSERT_TRUE(doc && doc->is_array());
    bool results = false, quiz = false;
    for (const auto& node : *doc) {
        results |= node.at("path") == "Canvas/BridgePanel";
        quiz |= node.at("path") == "Canvas/IngamePanel";
    }
    EXPECT_TRUE(results);
    EXPECT_FALSE(quiz);
}

// The script in tests/ plays a stage from the lobby; its grade is stored and shows as stars.
TEST_F(DriverRun, AStageFromTheLobbyToItsGradeOnTheStageList) {
    const auto script = storage::ReadTextFile(std::filesystem::path(WW_SOURCE_ASSETS) / ".." /
                                              "tests" / "app" / "play-a-stage.txt");
    ASSERT_TRUE(script);
    const auto tree = folders.root / "tree.json";
    std::string output;
    ASSERT_EQ(Play(*script + "tree " + tree.string() + "\nquit\n", &output), 0) << output;
    // Read in the test's own process after the game has ended, so it proves that the grade reached
    // the disk.
    const auto grade = SaveSystem::LoadInt("Animals0");
    ASSERT_TRUE(grade) << "the stage's grade is stored";
    EXPECT_GE(grade->x0fj3c2, 1);
    const auto doc = json::Parse(storage::ReadTextFile(tree).value_or(""));
    ASSERT_TRUE(doc && doc->is_array());
    std::string stars;
    for (const auto& node : *doc) {
        if (node.at("path") == "Canvas/SectionPanel/Stages/Stage0/Stars")
            stars = json::String(json::Member(node, "sprite"));
    }
    // A stored 2 must show as "stars-2". If the node is not in the tree, `stars` stays empty and
    // the comparison fails.
    EXPECT_EQ(stars, "stars-" + std::to_string(grade->x0fj3c2));
}

}  // namespace
}  // namespace ww
