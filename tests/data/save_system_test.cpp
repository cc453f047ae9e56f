#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "data/SaveSystem.h"
#include "platform/RecordCodec.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

class SaveSystemTest : public ::testing::Test {
  protected:
    test::TempFolders folders;
};

TEST_F(SaveSystemTest, FileIsNamedByBase64OfTheKey) {
    SaveSystem::SaveInt("EarnedFish", 3);
    EXPECT_TRUE(std::filesystem::exists(folders.data / "RWFybmVkRmlzaA=="));
}

TEST_F(SaveSystemTest, EachKindReadsBackOnlyAsItself) {
    SaveSystem::SaveInt("n", 5);
    SaveSystem::SaveBool("b", true);
    SaveSystem::SaveString("s", "1638245324.5");

    ASSERT_TRUE(SaveSystem::LoadInt("n"));
    EXPECT_EQ(SaveSystem::LoadInt("n")->x0fj3c2, 5);
    EXPECT_FALSE(SaveSystem::LoadBool("n"));
    EXPECT_FALSE(SaveSystem::LoadString("n"));

    ASSERT_TRUE(SaveSystem::LoadBool("b"));
    EXPECT_TRUE(SaveSystem::LoadBool("b")->d09kjig);
    EXPECT_FALSE(SaveSystem::LoadInt("b"));

    EXPECT_EQ(SaveSystem::LoadString("s").value_or(""), "1638245324.5");
    EXPECT_FALSE(SaveSystem::LoadInt("s"));
    EXPECT_FALSE(SaveSystem::LoadInt("missing"));
}

TEST_F(SaveSystemTest, KeysDifferingInCaseAreDifferentFiles) {
    SaveSystem::SaveInt("Food3", 1);
    SaveSystem::SaveInt("food3", 2);
    EXPECT_EQ(SaveSystem::LoadInt("Food3")->x0fj3c2, 1);
    EXPECT_EQ(SaveSystem::LoadInt("food3")->x0fj3c2, 2);
}

TEST_F(SaveSystemTest, AShorterValueReplacesTheWholeFile) {
    SaveSystem::SaveString("k", std::string(500, 'x'));
    SaveSystem::SaveString("k", "y");
    EXPECT_EQ(std::filesystem::file_size(SaveSystem::PathOf("k")),
              records::EncodeString("y").size());
    EXPECT_EQ(SaveSystem::LoadString("k").value_or(""), "y");
}

TEST_F(SaveSystemTest, IntFileNamesOurLibraryAndAnyLibraryLoads) {
    SaveSystem::SaveInt("k", 9);
    const auto bytes = storage::ReadFile(SaveSystem::PathOf("k"));
    ASSERT_TRUE(bytes);
    const auto record = records::Decode(*bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->libraryName, SaveSystem::kLibraryName);

    const auto foreign = records::EncodeInt32Class(
        "PuzzleBox.Core, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "FVG3", "x0fj3c2",
        42);
    ASSERT_TRUE(storage::WriteFileAtomic(SaveSystem::PathOf("other"), foreign));
    EXPECT_EQ(SaveSystem::LoadInt("other")->x0fj3c2, 42);
    // The same shape under another class name is not our int.
    ASSERT_TRUE(storage::WriteFileAtomic(SaveSystem::PathOf("wrong"),
                                         records::EncodeInt32Class("L", "Other", "x0fj3c2", 1)));
    EXPECT_FALSE(SaveSystem::LoadInt("wrong"));
}

TEST_F(SaveSystemTest, DamagedFilesLoadAsNothing) {
    const auto path = SaveSystem::PathOf("k");
    for (const std::string& content :
         {std::string(), std::string("\x00\x01", 2), std::string(300, '\xFF')}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        EXPECT_FALSE(SaveSystem::LoadInt("k"));
        EXPECT_FALSE(SaveSystem::LoadString("k"));
    }
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // a folder where the file should be
    EXPECT_FALSE(SaveSystem::LoadBool("k"));
}

TEST_F(SaveSystemTest, AKeyWhoseFileNameHoldsASlashFailsCleanly) {
    // A "?" at byte 2 makes the last Base64 character a "/".
    const std::string key = "ab?";
    ASSERT_NE(storage::Base64Encode(key).find('/'), std::string::npos);
    SaveSystem::SaveInt(key, 4);
    EXPECT_TRUE(folders.Logged("could not save \"ab?\""));
    EXPECT_FALSE(SaveSystem::LoadInt(key));
}

TEST_F(SaveSystemTest, AReadOnlyFolderKeepsTheOldValue) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    SaveSystem::SaveInt("k", 1);
    ::chmod(folders.data.c_str(), 0555);
    SaveSystem::SaveInt("k", 2);
    ::chmod(folders.data.c_str(), 0755);
    EXPECT_EQ(SaveSystem::LoadInt("k")->x0fj3c2, 1);
    EXPECT_TRUE(folders.Logged("could not save"));
}

TEST_F(SaveSystemTest, AKilledWriterLeavesTheOldOrTheNewValue) {
    const std::string oldValue(3000, 'o');
    const std::string newValue(17, 'n');
    SaveSystem::SaveString("k", oldValue);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned i = 0;; ++i) SaveSystem::SaveString("k", i % 2 ? newValue : oldValue);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300 + 137 * (round % 13)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto value = SaveSystem::LoadString("k");
        ASSERT_TRUE(value) << "round " << round;
        EXPECT_TRUE(*value == oldValue || *value == newValue) << "round " << round;
    }
}

}  // namespace
}  // namespace ww
