// The loop of the game, played by the driver on the real program: the lobby, a stage, its
// results, the next stage, its results, that stage again (the third of the run, which offers
// the free silver fish), home; then the lobby after a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "platform/Json.h"
#include "platform/Storage.h"
#include "support/DriverScript.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

class ResultsLoop : public ::testing::Test {
  protected:
    int Play(const std::string& script, std::string* output) {
        return test::PlayScript(folders, script, output);
    }
    std::string Tree(const std::string& name) const {
        return "tree " + (folders.root / (name + ".json")).string() + "\n";
    }
    // The active nodes of a tree dump by path.
    std::map<std::string, json::Value> Nodes(const std::string& name) const {
        std::map<std::string, json::Value> nodes;
        const auto text = storage::ReadTextFile(folders.root / (name + ".json"));
        EXPECT_TRUE(text) << name;
        if (!text) return nodes;
        const json::Value doc = json::Parse(*text).value_or(json::Value());
        for (const auto& node : json::Items(doc)) {
            nodes[json::String(json::Member(node, "path"))] = node;
        }
        return nodes;
    }
    static std::string Field(const std::map<std::string, json::Value>& nodes,
                             const std::string& path, const char* field) {
        const auto it = nodes.find(path);
        return it == nodes.end() ? "(not shown)" : json::String(json::Member(it->second, field));
    }
    test::TempFolders folders;
};

// Nobody answers: every question runs out of time, so each stage ends with no right answer.
// A stage of eight questions takes well under 75 s of game time.
TEST_F(ResultsLoop, TwoStagesAndHomeWithTheFishOnTheLobby) {
    const std::string bridge = "Canvas/BridgePanel";
    std::string output;
    ASSERT_EQ(Play("wait 2.5\n"
                   "press Canvas/StartPanel/EnterButton\n"
                   "press Canvas/LobbyPanel/PagePanel/Sections/Section0\n"
                   "press Canvas/SectionPanel/Stages/Stage0\n"
                   "press Canvas/StudyPanel/PlayButton\n"
                   "wait 75\n" +
                       Tree("first") +
                       "press Canvas/BridgePanel/Buttons/NextButton/Button\n"
                       "press Canvas/StudyPanel/PlayButton\n"
                       "wait 75\n" +
                       Tree("second") +
                       "press Canvas/BridgePanel/Buttons/ReplayButton/Button\n"
                       "wait 75\n" +
                       Tree("third") +
                       "press Canvas/BridgePanel/SilverFish/Button\n"
                       "wait 1\n"
                       "press Canvas/BridgePanel/Buttons/HomeButton/Button\n"
                       "wait 1\n" +
                       Tree("home") + "quit\n",
                   &output),
              0)
        << output;

    for (const char* name : {"first", "second", "third"}) {
        SCOPED_TRACE(name);
        const auto nodes = Nodes(name);
        EXPECT_EQ(Field(nodes, bridge + "/Stars", "sprite"), "stars-0");
        EXPECT_EQ(Field(nodes, bridge + "/Count", "sprite"), "result-count-0");
        EXPECT_EQ(Field(nodes, bridge + "/Title", "sprite"), "result-title-1");
        EXPECT_EQ(Field(nodes, bridge + "/ResultCat", "animation"), "Score_Low");
        EXPECT_EQ(nodes.count(bridge + "/Buttons/NextButton"), 1u) << "Animals has five stages";
        EXPECT_EQ(nodes.count(bridge + "/SilverFish"), std::string(name) == "third" ? 1u : 0u);
    }
    const auto home = Nodes("home");
    EXPECT_EQ(home.count(bridge), 0u);
    EXPECT_EQ(Field(home, "Canvas/LobbyPanel/SilverFish/Count", "text"), "15");
    EXPECT_EQ(Field(home, "Canvas/LobbyPanel/GoldFish/Count", "text"), "0");

    // The fish are in the records: a new launch shows them.
    ASSERT_EQ(Play("wait 2.5\n"
                   "press Canvas/StartPanel/EnterButton\n"
                   "wait 0.5\n" +
                       Tree("again") + "quit\n",
                   &output),
              0)
        << output;
    EXPECT_EQ(Field(Nodes("again"), "Canvas/LobbyPanel/SilverFish/Count", "text"), "15");
}

}  // namespace
}  // namespace ww
