#include <gtest/gtest.h>

#include <fstream>

#include "data/SaveSystem.h"
#include "platform/Storage.h"
#include "support/GameFixture.h"
#include "ui/SaveNoticeUI.h"

namespace ww {
namespace {

const char* const kNotice = "Canvas/SaveNotice";

TEST(SaveNotice, AFolderThatTakesNoFileIsToldOnceWithItsPlace) {
    test::TempFolders folders;
    // A data folder below a plain file can never be made, whoever runs the game.
    std::ofstream(folders.root / "plain-file") << "x";
    const std::filesystem::path blocked = folders.root / "plain-file" / "data";
    storage::SetDataFolder(blocked);
    test::Game game(folders, "de");
    ASSERT_TRUE(game.Shown(kNotice));
    const std::string text = game.At(std::string(kNotice) + "/Text").GetComponent<Label>()->text;
    EXPECT_NE(text.find("Dein Fortschritt"), std::string::npos) << text;
    EXPECT_NE(text.find(blocked.string()), std::string::npos) << text;
    game.Run(8.5f);
    EXPECT_FALSE(game.Shown(kNotice));
    SaveSystem::SaveInt("SilverFish", 3);  // fails again: said once is enough
    EXPECT_FALSE(game.Shown(kNotice));
}

TEST(SaveNotice, AWritableFolderSaysNothing) {
    test::TempFolders folders;
    test::Game game(folders);
    EXPECT_FALSE(game.Shown(kNotice));
    SaveSystem::SaveInt("SilverFish", 3);
    EXPECT_FALSE(game.Shown(kNotice));
}

}  // namespace
}  // namespace ww
