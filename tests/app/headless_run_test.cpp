/*
 * Runs the built game as a separate process through the shell and judges it by its exit code, its
 * error output and the settings it saves; one test calls the option parser directly instead. The
 * runs that start the game get temporary data and config folders and a limit of three frames, so
 * they end by themselves.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/Options.h"
#include "data/SaveSystem.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

// `env` goes in front of the binary and can be empty or an `env` command that changes variables
// for this run alone. The strings reach the shell unquoted, which is how one `args` carries
// several flags.
int RunGame(const std::string& env, const std::string& args,
            const std::string& binary = WW_GAME_BINARY, const std::string& errors = "/dev/null") {
    const std::string command = env + " " + binary + " " + args + " >/dev/null 2>" + errors;
    const int status = std::system(command.c_str());
    // The exit code sits inside the wait status and has to be taken out; -1 stands for anything
    // but a normal exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, so a search in it fails the check.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HeadlessRun, FirstLaunchSavesTheLanguageOfTheEnvironmentAndKeepsIt) {
    test::TempFolders folders;
    const std::string dirs = "--headless --frames 3 --data-dir " + folders.data.string() +
                             " --config-dir " + folders.config.string();
    // The three removed variables take precedence over LANG, so a value from the tester's own
    // shell would decide the language.
    ASSERT_EQ(RunGame("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8", dirs), 0);
    ASSERT_TRUE(SaveSystem::LoadInt("Language"));
    EXPECT_EQ(SaveSystem::LoadInt("Language")->x0fj3c2, 6);

    // Same folders, other language: the stored 6 must win over the environment on the second
    // launch.
    ASSERT_EQ(RunGame("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=ja_JP.UTF-8", dirs), 0);
    EXPECT_EQ(SaveSystem::LoadInt("Language")->x0fj3c2, 6);
}

TEST(HeadlessRun, BadFlagsExplainThemselves) {
    EXPECT_NE(RunGame("", "--frames"), 0);
    EXPECT_NE(RunGame("", "--no-such-flag"), 0);
    // A known flag with a value that is not accepted must fail as well.
    EXPECT_NE(RunGame("", "--renderer vulkan"), 0);
    EXPECT_EQ(RunGame("", "--help"), 0);
    EXPECT_EQ(RunGame("", "--version"), 0);
}

TEST(HeadlessRun, OptionsTakeTheirValueAfterASpaceOrAnEqualsSign) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{"--data-dir=/tmp/a", "--seed=7", "--frames=2"}, true},
        {{"--data-dir", "/tmp/a", "--seed", "7", "--frames", "2"}, true},
        {{"--clock-url=https://example.org/?a=b"}, true},
        {{"--version"}, true},
        {{"--headless=yes"}, false},
        {{"--seed=seven"}, false},
        {{"--data-dir="}, false},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        EXPECT_EQ(ParseOptions(c.args, options, &error), c.ok) << c.args[0] << ": " << error;
        // Only the accepted cases that begin with --data-dir set all three values checked below;
        // rfind with position 0 tests for a prefix.
        if (!c.ok || c.args[0].rfind("--data-dir", 0) != 0) continue;
        EXPECT_EQ(options.dataDir, "/tmp/a");
        EXPECT_EQ(options.seed, 7u);
        EXPECT_EQ(options.frames, 2);
    }
    Options options;
    ASSERT_TRUE(ParseOptions({"--clock-url=https://example.org/?a=b"}, options, nullptr));
    // Only the first equals sign separates name from value, so the one in the query stays in the
    // value.
    EXPECT_EQ(options.clockUrl, "https://example.org/?a=b");
}

// The program finds its content beside itself, in its install prefix, or not at all, and
// then says so: never through a path of the build machine.
TEST(HeadlessRun, AnInstalledGameFindsItsContentInItsPrefix) {
    test::TempFolders folders;
    namespace fs = std::filesystem;
    const fs::path prefix = folders.root / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "whiskerwords");
    // Running a copy moves the program away from its build folder, so content beside the original
    // cannot be found by its location.
    fs::copy_file(WW_GAME_BINARY, prefix / "bin" / "whiskerwords");
    const std::string dirs = "--headless --frames 3 --data-dir " + folders.data.string() +
                             " --config-dir " + folders.config.string();
    const std::string errors = (folders.root / "errors.txt").string();
    // The share folder exists but has no assets yet, so this run must come before the link is
    // made. It has to fail and name the flag that helps.
    EXPECT_EQ(RunGame("", dirs, (prefix / "bin" / "whiskerwords").string(), errors), 1);
    EXPECT_NE(ReadAll(errors).find("cannot find the game's content"), std::string::npos)
        << ReadAll(errors);
    EXPECT_NE(ReadAll(errors).find("--assets"), std::string::npos);

    // A link is enough to stand for installed content; the same command now succeeds, which shows
    // that the lookup follows the prefix.
    fs::create_directory_symlink(fs::path(WW_SOURCE_ASSETS),
                                 prefix / "share" / "whiskerwords" / "assets");
    EXPECT_EQ(RunGame("", dirs, (prefix / "bin" / "whiskerwords").string(), errors), 0)
        << ReadAll(errors);
}

TEST(HeadlessRun, WithoutADisplayTheGameSaysToUseHeadless) {
    test::TempFolders folders;
    const std::string errors = (folders.root / "errors.txt").string();
    const std::string dirs = "--frames 3 --data-dir " + folders.data.string() + " --config-dir " +
                             folders.config.string();
    // SDL_VIDEODRIVER is removed too, because it could choose a driver that needs no display and
    // let the game start.
    EXPECT_NE(RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", dirs, WW_GAME_BINARY,
                      errors),
              0);
    EXPECT_NE(ReadAll(errors).find("--headless"), std::string::npos) << ReadAll(errors);
}

}  // namespace
}  // namespace ww
