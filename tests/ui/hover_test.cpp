// A button under a resting mouse shows its hover look, through the same pointer path and hit
// test as the window's mouse: it comes when the mouse comes over it, goes when the mouse leaves
// or a panel opens over it, never comes from presses alone (a finger), and changes only the
// pixels around the button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Tween.h"
#include "render/Display.h"
#include "render/PointerInput.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

Vec2 Centre(const Node& node) {
    const Rect r = node.WorldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

class Hover : public ::testing::Test {
  protected:
    void SetUp() override {
        game = std::make_unique<test::Game>(folders);
        ASSERT_TRUE(game->built);
        game->Run(2.1f);
        ASSERT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        game->Run(0.5f);
        navigator = game->scene->FindComponent<UIManager>(true);
        ASSERT_NE(navigator, nullptr);
    }
    Button& ButtonAt(const std::string& path) {
        Button* button = game->At(path).GetComponent<Button>();
        EXPECT_NE(button, nullptr) << path;
        return *button;
    }
    // The pointer follows the scene once a frame, as the window's event pump does.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i) {
            game->scene->Tick(1.0f / 30.0f);
            pointer.FollowScene(*game->scene);
        }
    }

    test::TempFolders folders;
    std::unique_ptr<test::Game> game;
    UIManager* navigator = nullptr;
    render::PointerInput pointer;
};

TEST_F(Hover, ComesOverAButtonAndGoesWhenTheMouseLeaves) {
    Button& options = ButtonAt("Canvas/LobbyPanel/OptionsButton");
    Node& root = game->scene->Root();
    pointer.Hover(root, Centre(options.node()));
    EXPECT_TRUE(options.IsHovered());
    // The look eases in: the sleeping frame loop is woken until it is done.
    EXPECT_EQ(game->scene->NextDueIn(), 0.0);
    Run(0.2f);
    EXPECT_FLOAT_EQ(options.hover, 1.0f);

    // Moving within the button keeps it; moving onto the title, where no button is, ends it.
    pointer.Hover(root, Centre(options.node()) + Vec2{20, 10});
    EXPECT_TRUE(options.IsHovered());
    pointer.Hover(root, Centre(game->At("Canvas/LobbyPanel/Title")));
    EXPECT_FALSE(options.IsHovered());
    EXPECT_EQ(pointer.HoveredButton(), nullptr);
    Run(0.2f);
    EXPECT_FLOAT_EQ(options.hover, 0.0f);

    // Leaving the window ends it too.
    pointer.Hover(root, Centre(options.node()));
    pointer.EndHover(root);
    Run(0.2f);
    EXPECT_FLOAT_EQ(options.hover, 0.0f);
}

TEST_F(Hover, GoesWhenAPanelOpensOverTheButtonUnderAStillMouse) {
    Button& section = ButtonAt("Canvas/LobbyPanel/PagePanel/Sections/Section4");
    pointer.Hover(game->scene->Root(), Centre(section.node()));
    Run(0.2f);
    ASSERT_FLOAT_EQ(section.hover, 1.0f);
    navigator->OpenOptionPanel();
    Run(0.2f);
    EXPECT_FALSE(section.IsHovered());
    EXPECT_FLOAT_EQ(section.hover, 0.0f);
    EXPECT_NE(pointer.HoveredButton(), &section);
    // The panel closes under the same still mouse: the button is hovered again.
    navigator->CloseOptionPanel();
    Run(0.3f);
    EXPECT_TRUE(section.IsHovered());
}

TEST_F(Hover, ComesBackWhenItsScreenIsShownAgainUnderAStillMouse) {
    navigator->OpenSectionPanel(game->records->stageDatas.front()->sectionName);
    Run(0.3f);
    Button& stage = ButtonAt("Canvas/SectionPanel/Stages/Stage0");
    pointer.Hover(game->scene->Root(), Centre(stage.node()));
    Run(0.2f);
    ASSERT_FLOAT_EQ(stage.hover, 1.0f);
    // Hidden and shown again between two looks of the pointer (one press can do both): the
    // button comes back at rest and is hovered anew.
    navigator->CloseSectionPanel();
    EXPECT_FLOAT_EQ(stage.hover, 0.0f);
    navigator->OpenSectionPanel(game->records->stageDatas.front()->sectionName);
    Run(0.3f);
    EXPECT_TRUE(stage.IsHovered());
    EXPECT_FLOAT_EQ(stage.hover, 1.0f);
}

TEST_F(Hover, NeverComesFromPressesAloneNorOnAButtonThatCannotBePressed) {
    Button& options = ButtonAt("Canvas/LobbyPanel/OptionsButton");
    Node& root = game->scene->Root();
    // A finger presses and lets go: no hover on the way.
    Button& section = ButtonAt("Canvas/LobbyPanel/PagePanel/Sections/Section0");
    pointer.Press(root, Centre(section.node()), 0);
    pointer.Release(root, Centre(section.node()), 60);
    Run(0.3f);
    EXPECT_FALSE(section.IsHovered());
    navigator->CloseSectionPanel();
    Run(0.3f);

    options.interactable = false;
    pointer.Hover(root, Centre(options.node()));
    Run(0.2f);
    EXPECT_FALSE(options.IsHovered());
    EXPECT_FLOAT_EQ(options.hover, 0.0f);
}

TEST_F(Hover, RedrawsOnlyAroundTheButton) {
    std::string error;
    auto display = render::Display::OpenOffscreen(600, 960, &error);
    ASSERT_NE(display, nullptr) << error;
    camera::SetViewport({0, 0, 1, 1});
    // The options screen holds still, so whatever is drawn again comes from the hover.
    navigator->OpenOptionPanel();
    Run(0.5f);
    display->Draw(*game->scene);
    game->scene->Tick(1.0f / 30.0f);
    display->Draw(*game->scene);
    ASSERT_TRUE(display->Canvas().Damage().empty()) << "the options screen does not hold still";

    const Node& close = game->At("Canvas/OptionPanel/CloseButton");
    pointer.Hover(game->scene->Root(), Centre(close));
    // The button, grown and raised, with its shadow beneath: a little more than its own box.
    const Rect r = close.WorldRect();
    const float pxPerUnit = 600.0f / 1000.0f;
    const SDL_Rect allowed{
        static_cast<int>((r.x - 20) * pxPerUnit), static_cast<int>((r.y - 20) * pxPerUnit),
        static_cast<int>((r.w + 40) * pxPerUnit), static_cast<int>((r.h + 40) * pxPerUnit)};
    int framesDrawn = 0;
    for (int frame = 0; frame < 8; ++frame) {
        game->scene->Tick(1.0f / 30.0f);
        display->Draw(*game->scene);
        if (!display->Canvas().Damage().empty()) ++framesDrawn;
        for (const SDL_Rect& damage : display->Canvas().Damage()) {
            SDL_Rect inside{};
            ASSERT_TRUE(SDL_IntersectRect(&damage, &allowed, &inside) == SDL_TRUE &&
                        inside.w == damage.w && inside.h == damage.h)
                << "frame " << frame << " redrew " << damage.x << "," << damage.y << " " << damage.w
                << "x" << damage.h;
        }
    }
    EXPECT_GT(framesDrawn, 0);
    // Once raised, the screen holds still again, and looks as a full redraw of it does.
    EXPECT_TRUE(display->Canvas().Damage().empty());
    std::vector<std::uint32_t> retained, full;
    ASSERT_TRUE(display->ReadPixels(&retained, &error)) << error;
    display->Canvas().Composer().Invalidate();
    display->Draw(*game->scene);
    ASSERT_TRUE(display->ReadPixels(&full, &error)) << error;
    ASSERT_EQ(retained.size(), full.size());
    int worst = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        for (const int shift : {0, 8, 16}) {
            worst = std::max(worst, std::abs(static_cast<int>((retained[i] >> shift) & 0xFF) -
                                             static_cast<int>((full[i] >> shift) & 0xFF)));
        }
    }
    EXPECT_LE(worst, 8) << "out of 255, as the retained drawing test allows";
}

}  // namespace
}  // namespace ww
