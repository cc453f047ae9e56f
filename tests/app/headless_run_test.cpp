#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/SaveSystem.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

int RunGame(const std::string& env, const std::string& args) {
    const std::string command = env + " " + WW_GAME_BINARY + " " + args + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

TEST(HeadlessRun, FirstLaunchSavesTheLanguageOfTheEnvironmentAndKeepsIt) {
    test::TempFolders folders;
    const std::string dirs = "--headless --frames 3 --data-dir " + folders.data.string() +
                             " --config-dir " + folders.config.string();
    ASSERT_EQ(RunGame("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8", dirs), 0);
    ASSERT_TRUE(SaveSystem::LoadInt("Language"));
    EXPECT_EQ(SaveSystem::LoadInt("Language")->x0fj3c2, 6);

    ASSERT_EQ(RunGame("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=ja_JP.UTF-8", dirs), 0);
    EXPECT_EQ(SaveSystem::LoadInt("Language")->x0fj3c2, 6);
}

TEST(HeadlessRun, BadFlagsExplainThemselves) {
    EXPECT_NE(RunGame("", "--frames"), 0);
    EXPECT_NE(RunGame("", "--no-such-flag"), 0);
    EXPECT_NE(RunGame("", "--renderer vulkan"), 0);
    EXPECT_EQ(RunGame("", "--help"), 0);
}

}  // namespace
}  // namespace ww
