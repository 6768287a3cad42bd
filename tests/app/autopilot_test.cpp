#include <gtest/gtest.h>

#include <limits>

#include "app/autopilot.h"
#include "engine/platform/input.h"
#include "world/bot_fixture.h"

using testing_support::BotFixture;

namespace {
struct AutopilotTest : BotFixture {};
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
