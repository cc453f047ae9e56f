// Retained drawing redraws only what changed between frames. Whatever the screen, the picture
// it leaves must be the one a full redraw of the same moment gives: every panel of the
// navigator is opened over the lobby, played for a while and closed again, and after each
// frame the retained picture is compared pixel by pixel with a full redraw. The full redraw is
// made by SDL's own copies alone, so the canvas's own pixel copies are held to SDL's too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/Display.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

constexpr int kTolerance = 8;  // per channel, out of 255

struct Difference {
    int worst = 0;
    int x = 0, y = 0;
};

Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                   int width) {
    Difference d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        for (const int shift : {0, 8, 16}) {
            const int delta = std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                       static_cast<int>((b[i] >> shift) & 0xFF));
            if (delta > d.worst)
                d = {delta, static_cast<int>(i % width), static_cast<int>(i / width)};
        }
    }
    return d;
}

class RetainedDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        display = render::Display::OpenOffscreen(600, 960, &error);
        ASSERT_NE(display, nullptr) << error;
        game = std::make_unique<test::Game>(folders);
        ASSERT_TRUE(game->built);
        camera::SetViewport({0, 0, 1, 1});
        navigator = game->scene->FindComponent<UIManager>(true);
        ASSERT_NE(navigator, nullptr);
    }

    // One frame: the retained drawing, then a full redraw of the same moment to compare with,
    // every copy drawn by SDL even where an opaque one above it hides it.
    void Frame(const std::string& where) {
        game->scene->Tick(1.0f / 30.0f);
        display->Draw(*game->scene);
        std::string error;
        std::vector<std::uint32_t> retained, full;
        ASSERT_TRUE(display->ReadPixels(&retained, &error)) << error;
        render::FrameComposer& composer = display->Canvas().Composer();
        composer.Invalidate();
        composer.SetHiding(false);
        composer.SetOwnCopies(false);
        display->Draw(*game->scene);
        composer.SetOwnCopies(true);
        composer.SetHiding(true);
        ASSERT_TRUE(display->ReadPixels(&full, &error)) << error;
        const Difference d = Compare(retained, full, display->WidthPx());
        EXPECT_LE(d.worst, kTolerance)
            << where << ": off by " << d.worst << " at " << d.x << ", " << d.y;
    }

    test::TempFolders folders;
    std::unique_ptr<render::Display> display;
    std::unique_ptr<test::Game> game;
    UIManager* navigator = nullptr;
};

TEST_F(RetainedDrawing, EveryPanelLooksAsAFullRedrawWhileItOpensPlaysAndCloses) {
    display->Draw(*game->scene);
    for (int i = 0; i < 8; ++i) Frame("start screen");
    game->Run(2.1f);
    ASSERT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
    for (int i = 0; i < 12; ++i) Frame("into the lobby");
    // The section buttons pop, as when the lobby shows again.
    Node* sections = game->scene->Root().Find("Canvas/LobbyPanel/PagePanel/Sections");
    ASSERT_NE(sections, nullptr);
    for (Trigger* trigger : sections->FindAllInChildren<Trigger>(false)) {
        trigger->SetTrigger("Bubble");
    }
    for (int i = 0; i < 12; ++i) Frame("the lobby's buttons popping");
    // A stage to show where a panel shows one.
    navigator->OpenSectionPanel(game->records->stageDatas.front()->sectionName);
    for (int i = 0; i < 6; ++i) Frame("stage list");
    ASSERT_TRUE(game->Tap("Canvas/SectionPanel/Stages/Stage0"));
    for (int i = 0; i < 6; ++i) Frame("study list");
    navigator->CloseStudyPanel();
    navigator->CloseSectionPanel();
    game->Run(0.5f);

    const std::vector<Node*> panels = {
        navigator->sectionPanel, navigator->studyPanel,       navigator->allStudyPanel,
        navigator->ingamePanel,  navigator->bridgePanel,      navigator->ticketUsePanel,
        navigator->housePanel,   navigator->archivementPanel, navigator->miniGamePanel,
        navigator->optionPanel,  navigator->infoPanel};
    int shown = 0;
    for (Node* panel : panels) {
        if (panel == nullptr) continue;
        ++shown;
        const std::string name = panel->Name();
        panel->SetActive(true);
        for (int i = 0; i < 10; ++i) Frame(name + " opening");
        game->Run(1.0f);  // whatever it plays, it has played a while
        for (int i = 0; i < 3; ++i) Frame(name + " shown");
        panel->SetActive(false);
        for (int i = 0; i < 3; ++i) Frame(name + " closed");
    }
    EXPECT_GE(shown, 5);
}

TEST_F(RetainedDrawing, AStillScreenDrawsNothing) {
    game->Run(2.1f);
    ASSERT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
    navigator->OpenSectionPanel(game->records->stageDatas.front()->sectionName);
    navigator->OpenAllStudyPanel();  // the whole-section list hides the lobby and its cat
    game->Run(2.0f);
    display->Draw(*game->scene);
    EXPECT_FALSE(display->Canvas().Damage().empty());
    game->Run(1.0f / 30.0f);
    display->Draw(*game->scene);
    EXPECT_TRUE(display->Canvas().Damage().empty());
}

}  // namespace
}  // namespace ww
