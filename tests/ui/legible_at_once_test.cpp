// A colour that a shown screen changes (the mode switch of the lobby, the romanization switch of
// a study list, the quiz's lit answer) is legible in the very frame it changes, not only at the
// screen's next showing.
#include <gtest/gtest.h>

#include <string>

#include "support/GameFixture.h"
#include "support/LabelCheck.h"

namespace ww {
namespace {

TEST(LegibleAtOnce, ColoursAShownScreenChangesStandOutAtOnce) {
    test::LabelCheck labels;
    std::string fontError;
    ASSERT_TRUE(labels.Ready(&fontError)) << fontError;
    for (const char* code : {"en", "fa"}) {
        SCOPED_TRACE(code);
        test::TempFolders folders;
        test::Game game(folders, code);
        ASSERT_TRUE(game.built);
        const Node& root = game.scene->Root();
        game.Run(2.1f);
        ASSERT_TRUE(game.Tap("Canvas/StartPanel/EnterButton"));
        game.Run(0.5f);
        // Each check comes straight after the press, before another frame runs.
        for (const char* mode : {"letters", "words"}) {
            ASSERT_TRUE(game.Tap("Canvas/LobbyPanel/ModeButton"));
            labels.Check(root, std::string(code) + ", lobby switched to " + mode);
        }
        ASSERT_TRUE(game.Tap("Canvas/LobbyPanel/PagePanel/Sections/Section0"));
        game.Run(0.3f);
        ASSERT_TRUE(game.Tap("Canvas/SectionPanel/Stages/Stage0"));
        game.Run(0.3f);
        for (const char* state : {"off", "on"}) {
            ASSERT_TRUE(game.Tap("Canvas/StudyPanel/Header/RomanizationButton"));
            labels.Check(root, std::string(code) + ", study list, romanization " + state);
        }
        ASSERT_TRUE(game.Tap("Canvas/StudyPanel/PlayButton"));
        game.Run(2.8f);
        ASSERT_TRUE(game.Tap("Canvas/IngamePanel/WordButtons/Word0/Button"));
        labels.Check(root, std::string(code) + ", quiz, the answer lit");
    }
    std::string faults;
    for (const std::string& fault : labels.Faults()) faults += "\n  " + fault;
    EXPECT_TRUE(labels.Faults().empty()) << labels.Faults().size() << " label faults:" << faults;
}

}  // namespace
}  // namespace ww
