#include <gtest/gtest.h>

#include "common/game_world.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/platform/input.h"
#include "engine/runtime.h"

using namespace sinkhole;

// The player's hole held at full stick against the arena's wall stays in the arena, on the
// ground, whatever its size, and steered along the wall it slides.
TEST(HoleWalls, TheArenasWallStopsThePlayersHoleWhichSlidesAlongIt) {
    for (int level : {1, 8, 15}) {
        testing_support::GameWorld w;
        GameManager* gm = w.Add<GameManager>("GameManager");
        w.AddBox("Ground", {0, -0.5f, 0}, {1000, 1, 1000});
        const float wallZ = 40.0f;
        w.AddBox("Wall", {0, 5, wallZ}, {600, 10, 2});
        Hole* hole = w.MakeHole(true);
        hole->OnSizeChangeHandler(level);
        w.Advance(1.0f);
        gm->OnCountdownComplete();
        w.rt->input().SetAxis("Vertical", 1.0f);
        w.Advance(20.0f);
        const engine::Vector3 atWall = hole->transform().position();
        EXPECT_LT(atWall.z, wallZ) << "level " << level;
        EXPECT_FLOAT_EQ(0.0f, atWall.y) << "level " << level;
        w.rt->input().SetAxis("Horizontal", 1.0f);
        w.Advance(2.0f);
        const engine::Vector3 slid = hole->transform().position();
        EXPECT_GT(slid.x, atWall.x + 1.0f) << "level " << level;
        EXPECT_LT(slid.z, wallZ) << "level " << level;
        EXPECT_FLOAT_EQ(0.0f, slid.y) << "level " << level;
    }
}

// A hole that grows while pressed against the wall overlaps it; a slanted push away from the
// wall takes it off the wall, not only along it.
TEST(HoleWalls, AHoleGrownIntoTheWallLeavesItOnASlantedPush) {
    testing_support::GameWorld w;
    GameManager* gm = w.Add<GameManager>("GameManager");
    w.AddBox("Ground", {0, -0.5f, 0}, {1000, 1, 1000});
    const float wallZ = 40.0f;
    w.AddBox("Wall", {0, 5, wallZ}, {600, 10, 2});
    Hole* hole = w.MakeHole(true);
    hole->OnSizeChangeHandler(3);
    w.Advance(1.0f);
    gm->OnCountdownComplete();
    w.rt->input().SetAxis("Vertical", 1.0f);
    w.Advance(10.0f);
    hole->OnSizeChangeHandler(15);
    w.Advance(0.5f);
    const engine::Vector3 atWall = hole->transform().position();
    w.rt->input().SetAxis("Vertical", -0.5f);
    w.rt->input().SetAxis("Horizontal", 1.0f);
    w.Advance(1.0f);
    const engine::Vector3 left = hole->transform().position();
    EXPECT_LT(left.z, atWall.z - 1.0f) << "off the wall";
    EXPECT_GT(left.x, atWall.x + 1.0f) << "and on its way";
}
