// A guard's line of sight across the level's grid: what blocks it, the corner
// to corner line between the two cells, one column, and guards outside the grid.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/play/PlayerTestFixture.hpp"
#include "game/play/EnemyModel.hpp"

using game::EnemyModel;

namespace {

class GuardSight : public playtest::ActorTest {};

struct Cell {
    int column, row;
};

platform::Point middleOf(Cell c) { return platform::Point(c.column * 25 + 12.5, c.row * 25 + 12.5); }

// A present FBI guard whose centre is in the middle of the cell.
std::shared_ptr<EnemyModel> guardIn(Cell c) {
    auto g = game::Constants::AddEnemy();
    g->EnemyType = "FBI";
    const platform::Point m = middleOf(c);
    g->set_setX(m.x - 22.5);
    g->set_setY(m.y - 32.5);
    return g;
}

// 10 rows of 16 empty cells with the given codes set.
EnemyModel::Grid gridWith(const std::vector<std::pair<Cell, int>>& codes) {
    EnemyModel::Grid grid(10, std::vector<int>(16, -1));
    for (const auto& [cell, code] : codes) grid[std::size_t(cell.row)][std::size_t(cell.column)] = code;
    return grid;
}

} // namespace

TEST_F(GuardSight, WhatBlocksTheLine) {
    struct Case {
        const char* what;
        Cell guard, player;
        std::vector<std::pair<Cell, int>> cells;
        bool blocked;
    };
    const std::vector<Case> cases = {
        {"nothing between", {2, 5}, {8, 5}, {{{1, 5}, 1}, {{9, 5}, 1}, {{5, 4}, 1}}, false},
        {"solid between", {2, 5}, {8, 5}, {{{5, 5}, 1}}, true},
        {"solid under the player", {2, 5}, {8, 5}, {{{8, 5}, 1}}, true},
        {"one-way between", {2, 5}, {8, 5}, {{{5, 5}, 2}}, false},
        {"see-through between", {2, 5}, {8, 5}, {{{5, 5}, 3}}, false},
        {"player to the left", {8, 5}, {2, 5}, {{{4, 5}, 1}}, true},
        // The line joins the top-left and bottom-right corners of the box the
        // two cells span, whichever cell lies where: here (2,3) to (6,5).
        {"on the corner line", {2, 5}, {6, 3}, {{{3, 3}, 1}}, true},
        {"beside the corner line", {2, 5}, {6, 3}, {{{3, 4}, 1}}, false},
        {"descending line", {2, 3}, {6, 5}, {{{4, 4}, 1}}, true},
        // One column: a vertical line, never blocked (and no division by zero).
        {"same column, solid between", {4, 8}, {4, 2}, {{{4, 5}, 1}}, false},
        {"same cell", {4, 5}, {4, 5}, {{{4, 5}, 1}}, false},
        // Outside the grid nothing blocks; inside it still does.
        {"guard below the grid", {5, 30}, {8, 5}, {{{6, 9}, 1}}, false},
        {"guard below the grid, solid on the line", {5, 30}, {8, 5}, {{{5, 5}, 1}}, true},
        {"guard left of the grid", {-3, 5}, {4, 5}, {{{2, 5}, 1}}, true},
        {"guard right of the grid", {40, 5}, {4, 5}, {}, false},
        {"guard above the grid", {3, -4}, {6, 5}, {{{5, 2}, 1}}, true},
        {"guard above the grid, solid beside the line", {3, -4}, {6, 5}, {{{4, 2}, 1}}, false},
    };
    for (const Case& c : cases) {
        auto g = guardIn(c.guard);
        const EnemyModel::Grid grid = gridWith(c.cells);
        g->PlatformMap = &grid;
        EXPECT_EQ(g->BlockedView(middleOf(c.player)), c.blocked) << c.what;
    }
}

TEST_F(GuardSight, GridEdgeCases) {
    auto g = guardIn({2, 5});
    const platform::Point player = middleOf({8, 5});
    EXPECT_FALSE(g->BlockedView(player)) << "no grid";
    const EnemyModel::Grid empty;
    g->PlatformMap = &empty;
    EXPECT_FALSE(g->BlockedView(player)) << "empty grid";
    // Rows of different lengths: only cells that exist count.
    EnemyModel::Grid ragged = {{1}, {1, 1}, {}, {}, {}, {-1, -1, -1, -1, -1, 1}};
    g->PlatformMap = &ragged;
    EXPECT_TRUE(g->BlockedView(player));
    ragged[5].resize(4);
    EXPECT_FALSE(g->BlockedView(player));

    // A guard that fell far out of the level: the answer comes at once.
    const EnemyModel::Grid grid = gridWith({{{5, 5}, 1}});
    g->PlatformMap = &grid;
    g->set_setY(1e12);
    EXPECT_FALSE(g->BlockedView(player));
    g->set_setX(-1e300);
    EXPECT_FALSE(g->BlockedView(player));
}

// The grid is the level's own: a lock opened during play clears the view.
TEST_F(GuardSight, ChaseFollowsTheLevelsGridAsItChanges) {
    EnemyModel::Grid grid = gridWith({{{5, 5}, 1}});
    auto g = guardIn({2, 5});
    g->PlatformMap = &grid;
    g->friction = 1;
    g->gravity_Vy = 0;
    for (int i = 0; i < 2; ++i) {
        g->TrackPoint = middleOf({8, 5});
        g->update();
    }
    EXPECT_EQ(g->get_vx(), 0);
    grid[5][5] = -1;
    g->update();
    EXPECT_NEAR(g->get_vx(), 4.0 / 3, 1e-12);
}
