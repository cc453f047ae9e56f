#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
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

// A listing lets a burst of loads pass over keys that were never saved without opening
// anything, and loses nothing: what was there, and what is saved meanwhile, loads as always.
TEST_F(SaveSystemTest, AListingOpensOnlyTheFilesThatAreThere) {
    SaveSystem::SaveInt("Food1", 2);
    SaveSystem::SaveBool("Food1Rewarded", true);
    {
        const SaveSystem::Listing listing;
        const std::uint64_t before = SaveSystem::LoadCount();
        EXPECT_FALSE(SaveSystem::LoadInt("Food2"));
        EXPECT_FALSE(SaveSystem::LoadBool("Food2Rewarded"));
        EXPECT_EQ(SaveSystem::LoadCount(), before);  // nothing opened for them
        ASSERT_TRUE(SaveSystem::LoadInt("Food1"));
        EXPECT_EQ(SaveSystem::LoadInt("Food1")->x0fj3c2, 2);
        EXPECT_TRUE(SaveSystem::LoadBool("Food1Rewarded")->d09kjig);
        SaveSystem::SaveInt("Food2", 3);
        ASSERT_TRUE(SaveSystem::LoadInt("Food2"));
        EXPECT_EQ(SaveSystem::LoadInt("Food2")->x0fj3c2, 3);
        {
            const SaveSystem::Listing inner;  // the outer one stays in charge
        }
        EXPECT_FALSE(SaveSystem::LoadInt("Food3"));
        EXPECT_EQ(SaveSystem::LoadInt("Food1")->x0fj3c2, 2);
    }
    // After it, a file written behind the game's back is read again.
    const auto bytes = records::EncodeInt32Class(SaveSystem::kLibraryName, "FVG3", "x0fj3c2", 7);
    std::ofstream(SaveSystem::PathOf("Food4"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(SaveSystem::LoadInt("Food4")->x0fj3c2, 7);
}

// A folder that cannot be listed but whose files can be read (execute without read right)
// must not hide them.
TEST_F(SaveSystemTest, AFolderThatCannotBeListedHidesNothing) {
    if (geteuid() == 0) GTEST_SKIP() << "root lists every folder";
    SaveSystem::SaveInt("EarnedFish", 9);
    ASSERT_EQ(chmod(folders.data.c_str(), 0300), 0);
    {
        const SaveSystem::Listing listing;
        const auto value = SaveSystem::LoadInt("EarnedFish");
        chmod(folders.data.c_str(), 0700);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->x0fj3c2, 9);
    }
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
    EXPECT_TRUE(folders.Logged("the save of \"k\""));
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // a folder where the file should be
    EXPECT_FALSE(SaveSystem::LoadBool("k"));
}

// The damaged file is what is left of the player's value: saving over it must not lose it.
TEST_F(SaveSystemTest, ADamagedSaveIsKeptAsideBeforeTheNextSaveReplacesIt) {
    const auto path = SaveSystem::PathOf("GoldFish");
    const records::Bytes whole =
        records::EncodeInt32Class(SaveSystem::kLibraryName, "FVG3", "x0fj3c2", 7);
    const std::string damaged(whole.begin(), whole.begin() + 20);  // cut short
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_FALSE(SaveSystem::LoadInt("GoldFish"));
    EXPECT_TRUE(folders.Logged("the save of \"GoldFish\""));
    EXPECT_TRUE(folders.Logged(".damaged"));
    SaveSystem::SaveInt("GoldFish", 1);
    EXPECT_EQ(SaveSystem::LoadInt("GoldFish").value_or(FVG3(0)).x0fj3c2, 1);
    std::filesystem::path copy = path;
    copy += ".damaged";
    std::ifstream in(copy, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, damaged);
}

TEST_F(SaveSystemTest, AKeyWhoseFileNameHoldsASlashFailsCleanly) {
    // A "?" at byte 2 makes the last Base64 character a "/".
    const std::string key = "ab?";
    ASSERT_NE(storage::Base64Encode(key).find('/'), std::string::npos);
    SaveSystem::SaveInt(key, 4);
    EXPECT_TRUE(folders.Logged("could not save \"ab?\""));
    EXPECT_FALSE(SaveSystem::LoadInt(key));
}

TEST_F(SaveSystemTest, AFailedWriteKeepsTheOldValue) {
    // A file size limit makes the write fail for every user, root too: the writer is a child
    // whose files may not grow past 1 KiB, with the signal that would end it ignored.
    const std::string oldValue(100, 'o');
    SaveSystem::SaveString("k", oldValue);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        SaveSystem::SaveString("k", std::string(4000, 'n'));
        ::_exit(folders.Logged("could not save \"k\"") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save is logged";
    EXPECT_EQ(SaveSystem::LoadString("k").value_or(""), oldValue);
    // The failed write takes its temporary file away.
    for (const auto& entry : std::filesystem::directory_iterator(folders.data)) {
        EXPECT_EQ(entry.path().filename(), SaveSystem::PathOf("k").filename());
    }
}

TEST_F(SaveSystemTest, WhatCanBeSavedCanBeLoadedAndNothingLarger) {
    // Larger than the old 64 KiB read limit: saved and loaded back.
    const std::string large(100 * 1024, 'x');
    SaveSystem::SaveString("k", large);
    EXPECT_EQ(SaveSystem::LoadString("k").value_or(""), large);
    // Past the bound: refused at once, the old value kept.
    SaveSystem::SaveString("k", std::string(SaveSystem::kMaxFileBytes, 'y'));
    EXPECT_TRUE(folders.Logged("a save may hold"));
    EXPECT_EQ(SaveSystem::LoadString("k").value_or(""), large);
    // The largest string that fits the bound is saved and loads.
    const size_t overhead = records::EncodeString("").size() + 2;  // the longer length prefix
    const std::string largest(SaveSystem::kMaxFileBytes - overhead, 'z');
    ASSERT_LE(records::EncodeString(largest).size(), SaveSystem::kMaxFileBytes);
    SaveSystem::SaveString("k", largest);
    EXPECT_EQ(SaveSystem::LoadString("k").value_or("").size(), largest.size());
}

TEST_F(SaveSystemTest, StaleTemporaryFilesOfOurNamingGoAtStartUp) {
    const auto folder = folders.root / "fresh";
    std::filesystem::create_directories(folder);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    auto make = [&](const std::string& name, bool stale) {
        std::ofstream(folder / name) << "x";
        if (stale) std::filesystem::last_write_time(folder / name, old);
    };
    make(".R29sZEZpc2g=.tmp123456", true);  // ours, left by a killed write
    make(".a.tmp7", true);                  // ours
    make(".R29sZEZpc2g=.tmp99", false);     // ours, but a write may be in flight
    make(".notes.tmp", true);               // not our naming: no digits
    make("diary.tmp12", true);              // not our naming: no leading dot
    make(".tmp5", true);                    // not our naming: no file name
    make("R29sZEZpc2g=", true);             // a save
    storage::SetDataFolder(folder);
    EXPECT_EQ(storage::DataFolder(), folder);
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{".R29sZEZpc2g=.tmp99", ".notes.tmp", "diary.tmp12",
                                           ".tmp5", "R29sZEZpc2g="}));
    storage::SetDataFolder(folders.data);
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
