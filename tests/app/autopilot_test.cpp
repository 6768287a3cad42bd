#include <gtest/gtest.h>

#include <limits>

#include "app/autopilot.h"
#include "common/game_world.h"
#include "engine/object/game_object.h"
#include "engine/physics/layers.h"
#include "engine/physics/shape_colliders.h"
#include "engine/platform/input.h"
#include "world/bot_fixture.h"

using engine::Vector3;
using testing_support::BotFixture;

namespace {
struct AutopilotTest : BotFixture {
    // A wall of the arena: a box on the wall layer, thin across x.
    void MakeWall(Vector3 at) {
        engine::GameObject* wall = rt->CreateObject("Wall");
        wall->SetLayer(engine::LayerTable::Lookup("Wall"));
        wall->transform().SetPosition(at);
        wall->AddComponent<engine::BoxCollider>()->size = {2, 10, 600};
    }
};
}  // namespace

// The worth of a target is worked out without overflow whatever points code gives an object:
// the one worth the most points there can be wins over a near one worth a single point.
TEST_F(AutopilotTest, AnObjectWorthTheMostPointsIsTheTarget) {
    sinkhole::Hole* me = MakeHole({0, 0, 0}, 1, true);
    gm->SetCurrentHole(me);
    MakeObject({-2, 0, 0})->SetPoints(1);
    MakeObject({40, 0, 0})->SetPoints(std::numeric_limits<int>::max());
    StartMatch();
    Step();
    sinkhole::Autopilot pilot(1);
    pilot.Steer(rt->input());
    EXPECT_GT(rt->input().GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(0.0f, rt->input().GetAxis("Vertical"));
}

// An object on the far side of a wall is out of reach however near it is: the hole goes for
// one it can get to.
TEST_F(AutopilotTest, AnObjectBeyondAWallIsNotTheTarget) {
    sinkhole::Hole* me = MakeHole({0, 0, 0}, 5, true);
    me->references.wallLayer = engine::LayerTable::GetMask({"Wall"});
    gm->SetCurrentHole(me);
    MakeWall({20, 5, 0});
    MakeObject({25, 0, 0});
    MakeObject({-40, 0, 0});
    StartMatch();
    Step();
    sinkhole::Autopilot pilot(1);
    pilot.Steer(rt->input());
    EXPECT_LT(rt->input().GetAxis("Horizontal"), -0.5f);
}

// An object that keeps ahead of the hole (a car driving off, one pushed along a wall) is given
// up after a few seconds for another, instead of being chased for the rest of the match.
TEST_F(AutopilotTest, AnObjectTheHoleGetsNoCloserToIsPutAside) {
    sinkhole::Hole* me = MakeHole({0, 0, 0}, 1, true);
    gm->SetCurrentHole(me);
    sinkhole::FallingObject* runaway = MakeObject({5, 0, 0});
    MakeObject({0, 0, -40});
    StartMatch();
    Step();
    sinkhole::Autopilot pilot(1);
    const auto steer = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += testing_support::kBotDt) {
            runaway->transform().SetPosition(me->transform().position() + Vector3{5, 0, 0});
            pilot.Steer(rt->input());
            Step();
        }
    };
    steer(1.0f);
    EXPECT_GT(rt->input().GetAxis("Horizontal"), 0.5f) << "the near object is chased first";
    steer(4.0f);
    EXPECT_LT(rt->input().GetAxis("Vertical"), -0.5f) << "then the other one";
}

// A hole that grew while pressed against a wall overlaps it, and any slanted push slides it
// along the wall: for an object away from the wall the autopilot takes it straight off first.
TEST(AutopilotWalls, AHoleGrownAgainstAWallLeavesItForAnObjectAwayFromIt) {
    testing_support::GameWorld w;
    auto* gm = w.Add<sinkhole::GameManager>("GameManager");
    w.AddBox("Ground", {0, -0.5f, 0}, {1000, 1, 1000});
    w.AddBox("Wall", {0, 5, 40}, {600, 10, 2});
    sinkhole::Hole* hole = w.MakeHole(true);
    gm->SetCurrentHole(hole);
    hole->OnSizeChangeHandler(8);
    w.Advance(1.0f);
    gm->OnCountdownComplete();
    w.rt->input().SetAxis("Vertical", 1.0f);
    w.Advance(10.0f);
    w.rt->input().SetAxis("Vertical", 0.0f);
    hole->OnSizeChangeHandler(12);
    w.Advance(1.0f);
    const Vector3 atWall = hole->transform().position();

    engine::GameObject* go = w.rt->CreateObject("object");
    go->transform().SetPosition(atWall + Vector3{-80, 0, -30});
    auto* target = go->AddComponent<sinkhole::FallingObject>();
    target->SetSizeRequired(1);
    target->SetBotSizeRequired(1);
    gm->RegisterDynamicallyFallingObject(target);
    sinkhole::Autopilot pilot(1);
    for (int frame = 0; frame < 90; ++frame) {
        pilot.Steer(w.rt->input());
        w.rt->RunFrames(1, 1.0f / 60.0f);
    }
    EXPECT_LT(hole->transform().position().z, atWall.z - 2.0f);
}
