// The stage list sizes its tiles for the section's number of stages: measured on the node tree
// for every section of the game's content, the tiles fill the list without overlapping each
// other or anything around them, and in each tile the number's circle and the stars keep
// clear of each other. The lobby's page buttons keep clear of the tiles above and below them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "ui/StageTiles.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

constexpr float kClearance = 8.0f;  // canvas units between parts that must not touch

bool Overlap(const Rect& a, const Rect& b, float clearance) {
    return a.x < b.x + b.w + clearance && b.x < a.x + a.w + clearance &&
           a.y < b.y + b.h + clearance && b.y < a.y + a.h + clearance;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

std::string Describe(const Rect& r) {
    return "[" + std::to_string(static_cast<int>(r.x)) + ", " +
           std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.w)) +
           " x " + std::to_string(static_cast<int>(r.h)) + "]";
}

TEST(StageTiles, EverySectionFillsItsListWithTilesClearOfEachOther) {
    for (const char* code : {"en", "fa"}) {
        SCOPED_TRACE(code);
        test::TempFolders folders;
        test::Game game(folders, code);
        ASSERT_TRUE(game.built);
        game.Run(2.1f);
        ASSERT_TRUE(game.Tap("Canvas/StartPanel/EnterButton"));
        game.Run(0.5f);
        UIManager& nav = *game.scene->FindComponent<UIManager>(true);
        const std::string list = "Canvas/SectionPanel/Stages";
        const Rect area = game.At(list).WorldRect();
        const std::vector<Rect> around = {game.At("Canvas/SectionPanel/Header").WorldRect(),
                                          game.At("Canvas/SectionPanel/StudyButton").WorldRect()};
        for (const StageData* section : game.records->stageDatas) {
            SCOPED_TRACE(section->sectionName);
            nav.OpenSectionPanel(section->sectionName);
            game.Run(0.3f);
            std::vector<Rect> tiles;
            for (size_t i = 0; const Node* tile = game.Find(list + "/Stage" + std::to_string(i));
                 ++i) {
                if (!tile->ActiveInHierarchy()) continue;
                const Rect r = tile->WorldRect();
                const Rect number = tile->Find("Number")->WorldRect();
                const Rect stars = tile->Find("Stars")->WorldRect();
                EXPECT_TRUE(Inside(r, area)) << "tile " << i << " " << Describe(r);
                EXPECT_TRUE(Inside(number, r)) << "number " << i << " " << Describe(number);
                EXPECT_TRUE(Inside(stars, r)) << "stars " << i << " " << Describe(stars);
                EXPECT_FALSE(Overlap(number, stars, kClearance))
                    << "tile " << i << ": stars " << Describe(stars) << " touch the number "
                    << Describe(number);
                for (const Rect& other : around) {
                    EXPECT_FALSE(Overlap(r, other, kClearance)) << "tile " << i;
                }
                for (const Rect& before : tiles) {
                    EXPECT_FALSE(Overlap(r, before, kClearance)) << "tile " << i;
                }
                tiles.push_back(r);
            }
            EXPECT_EQ(tiles.size(), section->stages.size());
            // A few stages make bigger tiles, not a half-empty grid.
            float covered = 0.0f;
            for (const Rect& r : tiles) covered += r.w * r.h;
            EXPECT_GE(covered / (area.w * area.h), 0.5f)
                << tiles.size() << " tiles of " << Describe(tiles.front());
            nav.CloseSectionPanel();
            game.Run(0.3f);
        }

        // The lobby's page buttons, between the page of sections and the bottom tiles, which
        // rise a little under the mouse.
        const std::string lobby = "Canvas/LobbyPanel/";
        const Rect page = game.At(lobby + "PagePanel").WorldRect();
        for (const char* tile : {"MiniGameButton", "HouseButton", "ArchivementButton"}) {
            Rect raised = game.At(lobby + tile).WorldRect();
            raised.y -= 12.0f;
            for (size_t p = 0;
                 const Node* dot = game.Find(lobby + "Pages/Page" + std::to_string(p)); ++p) {
                const Rect r = dot->WorldRect();
                EXPECT_FALSE(Overlap(r, raised, 0.0f)) << "page " << p << " and " << tile;
                EXPECT_FALSE(Overlap(r, page, 0.0f)) << "page " << p << " and the sections";
            }
        }
    }
}

// Beyond the content of today: any number of stages still gives tiles that keep apart.
TEST(StageTiles, AnyNumberOfStagesKeepsTheTilesApart) {
    const Vec2 list{1000, 830};
    for (size_t count = 1; count <= 15; ++count) {
        SCOPED_TRACE(count);
        const std::vector<StageTile> tiles = LayOutStageTiles(count, list);
        ASSERT_EQ(tiles.size(), count);
        for (size_t i = 0; i < count; ++i) {
            const StageTile& t = tiles[i];
            EXPECT_TRUE(Inside(t.tile, {0, 0, list.x, list.y})) << i;
            EXPECT_FALSE(Overlap(t.number, t.stars, kClearance * t.tile.h / 250.0f)) << i;
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(t.tile, tiles[j].tile, 0)) << i;
        }
    }
}

}  // namespace
}  // namespace ww
