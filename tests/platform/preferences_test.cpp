#include <gtest/gtest.h>

#include <fstream>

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

TEST(Preferences, AFileOverOneMegabyteIsSaidAndNeverOverwritten) {
    test::TempFolders folders;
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
