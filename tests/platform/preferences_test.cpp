/*
 * Writes a raw preferences file into a temporary config folder, reads and changes it through the
 * preferences calls, then checks the returned values and the text left on disk. Unusable values
 * give the caller's default, a change keeps the lines it does not know, and a damaged file is
 * copied beside itself. Reload comes before a read that must prove the value was saved, since
 * GetInt can otherwise answer from memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Preferences.h"
#include "platform/Storage.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

TEST(Preferences, ARewriteKeepsTheLinesItDoesNotKnow) {
    test::TempFolders folders;
    std::ofstream(folders.config / "preferences")
        << "IsBGM=0\nWindowWidth=1280\n# a note\nTheme=dark\nIsSFX=99999999999\n";
    EXPECT_EQ(preferences::GetInt("IsBGM", 1), 0);
    EXPECT_EQ(preferences::GetInt("IsSFX", 1), 1) << "a value out of range is no value";
    preferences::SetInt("IsSFX", 0);
    const std::string text = storage::ReadTextFile(folders.config / "preferences").value_or("");
    for (const char* kept :
         {"IsBGM=0\n", "WindowWidth=1280\n", "# a note\n", "Theme=dark\n", "IsSFX=0\n"}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " in:\n" << text;
    }
    EXPECT_EQ(text.find("99999999999"), std::string::npos) << "the replaced value goes";
    preferences::Reload();
    EXPECT_EQ(preferences::GetInt("IsSFX", 1), 0);
}

TEST(Preferences, WhatCannotBeReadIsSaidOnceTakesItsDefaultAndIsKeptAsItWas) {
    struct Case {
        const char* name;
        std::string file;
        const char* said;  // empty: nothing is said and no copy is made
    };
    // The explicit length 11 is needed because the second case starts with a zero byte, where a
    // plain C string would end.
    const std::vector<Case> cases = {
        {"a value that is no number", "IsBGM=banana\nIsSFX=0\n", "\"IsBGM=banana\""},
        {"bytes that are no text", std::string("\0\x01\xff\xfe IsBGM\n", 11) + "IsSFX=0\n",
         "not text"},
        {"lines of another version", "Theme=dark\n# a note\nIsSFX=0\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolders folders;
        const auto file = folders.config / "preferences";
        const auto copy = folders.config / "preferences.damaged";
        std::ofstream(file, std::ios::binary) << c.file;
        // Asked twice so that a warning repeated on each read would show in the count below.
        EXPECT_EQ(preferences::GetInt("IsBGM", 1), 1);
        EXPECT_EQ(preferences::GetInt("IsBGM", 1), 1);
        EXPECT_EQ(preferences::GetInt("IsSFX", 1), 0);
        preferences::SetInt("IsBGM", 0);
        const bool said = *c.said != '\0';
        int warnings = 0;
        // The copy's name contains "preferences" too, so a separate line naming the copy would
        // raise the count to 2.
        for (const std::string& line : folders.lines)
            warnings += line.find("preferences") != line.npos;
        if (said) {
            EXPECT_TRUE(folders.Logged(c.said));
            EXPECT_TRUE(folders.Logged("default"));
            EXPECT_TRUE(folders.Logged("kept as " + copy.string()));
            EXPECT_EQ(warnings, 1) << "said once";
            EXPECT_EQ(storage::ReadTextFile(copy).value_or(""), c.file) << "nothing is lost";
        } else {
            EXPECT_EQ(warnings, 0);
            EXPECT_FALSE(std::filesystem::exists(copy));
        }
        preferences::Reload();
        EXPECT_EQ(preferences::GetInt("IsBGM", 1), 0) << "the change is saved";
    }
}

TEST(Preferences, AFileOverOneMegabyteIsSaidAndNeverOverwritten) {
    test::TempFolders folders;
    // 8 bytes, then 1048576 and a newline make 1048585, nine over the limit. The first line is
    // valid, so getting the default 1 and not 0 shows that nothing of the file is used.
    const std::string big = "IsBGM=0\n" + std::string(1 << 20, '#') + "\n";
    std::ofstream(folders.config / "preferences") << big;
    EXPECT_EQ(preferences::GetInt("IsBGM", 1), 1);
    preferences::SetInt("IsBGM", 1);
    EXPECT_EQ(preferences::GetInt("IsBGM", 0), 1) << "the run goes on with the change";
    EXPECT_TRUE(folders.Logged("larger than 1048576 bytes"));
    EXPECT_TRUE(folders.Logged("changes are not saved"));
    EXPECT_EQ(storage::ReadTextFile(folders.config / "preferences").value_or(""), big);
}

}  // namespace
}  // namespace ww
