#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "data/SaveSystem.h"
#include "platform/Json.h"
#include "platform/Storage.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

class DriverRun : public ::testing::Test {
  protected:
    int Play(const std::string& script, std::string* output = nullptr) {
        const auto file = folders.root / "script.txt";
        std::ofstream(file) << script;
        const auto log = folders.root / "log.txt";
        const std::string command =
            std::string("env LANG=en_US.UTF-8 LANGUAGE= ") + WW_GAME_BINARY +
            " --headless --seed 7 --data-dir " + folders.data.string() + " --config-dir " +
            folders.config.string() + " --script " + file.string() + " >" + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        if (output) *output = storage::ReadTextFile(log).value_or("");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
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
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    const auto text = storage::ReadTextFile(tree);
    ASSERT_TRUE(text);
    const auto doc = json::Parse(*text);
    ASSERT_TRUE(doc && doc->is_array());
    bool lobby = false, start = false;
    for (const auto& node : *doc) {
        lobby |= node.at("path") == "Canvas/LobbyPanel";
        start |= node.at("path") == "Canvas/StartPanel";
        EXPECT_EQ(node.at("rect").size(), 4u);
    }
    EXPECT_TRUE(lobby);
    EXPECT_FALSE(start) << "only active nodes are listed";
}

TEST_F(DriverRun, AFailingStepSaysWhyAndExitsNonZero) {
    std::string output;
    EXPECT_EQ(Play("press Canvas/StartPanel/EnterButton\n", &output), 1);
    EXPECT_NE(output.find("cannot be pressed now"), std::string::npos) << output;
    EXPECT_EQ(Play("press Canvas/NoSuchThing\n", &output), 1);
    EXPECT_NE(output.find("no node Canvas/NoSuchThing"), std::string::npos) << output;
    EXPECT_EQ(Play("jump 3\n", &output), 1);
    EXPECT_NE(output.find("unknown command jump"), std::string::npos) << output;
}

TEST_F(DriverRun, TapGoesThroughTheHitTest) {
    const auto tree = folders.root / "tree.json";
    ASSERT_EQ(Play("tap 500 800\nwait 2.2\ntap 500 800\nwait 0.5\ntree " + tree.string() + "\n"),
              0);
    const auto text = storage::ReadTextFile(tree).value_or("");
    EXPECT_NE(text.find("\"Canvas/LobbyPanel\""), std::string::npos);
}

// The script in tests/ plays a stage from the lobby; its grade is stored and shows as stars.
TEST_F(DriverRun, AStageFromTheLobbyToItsGradeOnTheStageList) {
    const auto script = storage::ReadTextFile(std::filesystem::path(WW_SOURCE_ASSETS) / ".." /
                                              "tests" / "app" / "play-a-stage.txt");
    ASSERT_TRUE(script);
    const auto tree = folders.root / "tree.json";
    std::string output;
    ASSERT_EQ(Play(*script + "tree " + tree.string() + "\nquit\n", &output), 0) << output;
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
    EXPECT_EQ(stars, "stars-" + std::to_string(grade->x0fj3c2));
}

}  // namespace
}  // namespace ww
