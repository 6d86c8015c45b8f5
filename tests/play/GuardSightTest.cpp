// A guard's line of sight across the level's grid: what blocks it, the line
// between the centres of the two cells (the same in mirrored rooms and either
// way round), corners, one column, and guards outside the grid.

#include <algorithm>
#include <memory>
#include <random>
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
        // The line joins the centres of the two cells: (2,5) to (6,3) crosses
        // (3,4) and (5,4) but neither corner of the box the cells span.
        {"up and right, on the line", {2, 5}, {6, 3}, {{{3, 4}, 1}}, true},
        {"up and right, beside the line", {2, 5}, {6, 3}, {{{3, 3}, 1}}, false},
        {"up and left (mirrored), on the line", {13, 5}, {9, 3}, {{{12, 4}, 1}}, true},
        {"up and left (mirrored), beside the line", {13, 5}, {9, 3}, {{{12, 3}, 1}}, false},
        {"down and left (reversed)", {6, 3}, {2, 5}, {{{3, 4}, 1}}, true},
        {"descending line", {2, 3}, {6, 5}, {{{4, 4}, 1}}, true},
        // Through a corner: the two cells beside it block only together.
        {"corner between two solids", {2, 2}, {5, 5}, {{{3, 2}, 1}, {{2, 3}, 1}}, true},
        {"corner beside one solid", {2, 2}, {5, 5}, {{{3, 2}, 1}, {{4, 2}, 1}}, false},
        {"corner between two solids, mirrored", {13, 2}, {10, 5}, {{{12, 2}, 1}, {{13, 3}, 1}}, true},
        {"corner between two solids, rising", {2, 5}, {5, 2}, {{{2, 4}, 1}, {{3, 5}, 1}}, true},
        // One column: a vertical line, blocked like any other.
        {"same column, solid between", {4, 8}, {4, 2}, {{{4, 5}, 1}}, true},
        {"same column, clear", {4, 8}, {4, 2}, {{{3, 5}, 1}, {{5, 5}, 1}}, false},
        // Outside the grid nothing blocks; inside it still does.
        {"guard below the grid", {5, 30}, {8, 5}, {{{6, 9}, 1}}, false},
        {"guard below the grid, solid on the line", {5, 30}, {8, 5}, {{{8, 7}, 1}}, true},
        {"guard left of the grid", {-3, 5}, {4, 5}, {{{2, 5}, 1}}, true},
        {"guard right of the grid", {40, 5}, {4, 5}, {}, false},
        {"guard above the grid", {3, -4}, {6, 5}, {{{5, 2}, 1}}, true},
        {"guard above the grid, solid beside the line", {3, -4}, {6, 5}, {{{4, 2}, 1}}, false},
    };
    for (const Case& c : cases) {
        auto g = guardIn(c.guard);
        const EnemyModel::Grid grid = gridWith(c.cells);
        g->borrowPlatformMap(&grid);
        EXPECT_EQ(g->BlockedView(middleOf(c.player)), c.blocked) << c.what;
    }
}

TEST_F(GuardSight, GridEdgeCases) {
    auto g = guardIn({2, 5});
    const platform::Point player = middleOf({8, 5});
    EXPECT_FALSE(g->BlockedView(player)) << "no grid";
    const EnemyModel::Grid empty;
    g->borrowPlatformMap(&empty);
    EXPECT_FALSE(g->BlockedView(player)) << "empty grid";
    // Rows of different lengths: only cells that exist count.
    EnemyModel::Grid ragged = {{1}, {1, 1}, {}, {}, {}, {-1, -1, -1, -1, -1, 1}};
    g->borrowPlatformMap(&ragged);
    EXPECT_TRUE(g->BlockedView(player));
    ragged[5].resize(4);
    EXPECT_FALSE(g->BlockedView(player));

    // A guard that fell far out of the level: the answer comes at once.
    const EnemyModel::Grid grid = gridWith({{{5, 5}, 1}});
    g->borrowPlatformMap(&grid);
    g->set_setY(1e12);
    EXPECT_FALSE(g->BlockedView(player));
    g->set_setX(-1e300);
    EXPECT_FALSE(g->BlockedView(player));
}

// Mirrored rooms get mirrored answers, and guard and player may change places:
// random grids and cells (a fixed seed, printed on failure).
TEST_F(GuardSight, MirroredAndReversedLinesAgree) {
    constexpr unsigned Seed = 18;
    std::mt19937 random(Seed);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 2000; ++round) {
        EnemyModel::Grid grid(10, std::vector<int>(16, -1));
        for (auto& row : grid)
            for (int& cell : row) cell = pick(4) == 0 ? 1 : -1;
        EnemyModel::Grid mirrored = grid;
        for (auto& row : mirrored) std::reverse(row.begin(), row.end());
        const Cell a{pick(16), pick(10)}, b{pick(16), pick(10)};
        const auto blocked = [](const EnemyModel::Grid& g, Cell from, Cell to) {
            auto guard = guardIn(from);
            guard->borrowPlatformMap(&g);
            return guard->BlockedView(middleOf(to));
        };
        const bool answer = blocked(grid, a, b);
        SCOPED_TRACE("seed " + std::to_string(Seed) + ", round " + std::to_string(round));
        EXPECT_EQ(blocked(mirrored, {15 - a.column, a.row}, {15 - b.column, b.row}), answer);
        EXPECT_EQ(blocked(grid, b, a), answer);
    }
}

// The grid is the level's own: a lock opened during play clears the view.
TEST_F(GuardSight, ChaseFollowsTheLevelsGridAsItChanges) {
    EnemyModel::Grid grid = gridWith({{{5, 5}, 1}});
    auto g = guardIn({2, 5});
    g->borrowPlatformMap(&grid);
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
