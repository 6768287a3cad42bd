// The novice autopilot plays as a new player: it goes for the nearest thing in sight it can
// swallow, minds no bigger hole, takes a while to change its mind, and does not chase what the
// screen does not show.
#include <gtest/gtest.h>

#include "app/novice_autopilot.h"
#include "engine/platform/input.h"
#include "world/bot_fixture.h"

using testing_support::BotFixture;

namespace {

struct NoviceAutopilotTest : BotFixture {
    sinkhole::NoviceAutopilot pilot{1};

    // The player's hole, held where it is so that only the steering is looked at.
    void MakePlayer(engine::Vector3 at) {
        sinkhole::Hole* me = MakeHole(at, 1, true);
        me->references.sensitivity = 0.0f;
        gm->SetCurrentHole(me);
    }

    // Steers for `frames` frames, the match running between them.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            pilot.Steer(rt->input());
            Step();
        }
    }
    float Horizontal() { return rt->input().GetAxis("Horizontal"); }
    float Vertical() { return rt->input().GetAxis("Vertical"); }
};

TEST_F(NoviceAutopilotTest, GoesForTheNearestThingItCanSwallowRightBesideABiggerHole) {
    MakePlayer({0, 0, 0});
    MakeObject({3, 0, 0});
    MakeObject({-1, 0, 0}, 3);  // nearer, but too big for a size-1 hole
    // Close enough to eat the player soon, on the target's side: the full policy turns away.
    MakeHole({2, 0, 1}, 6);
    StartMatch();
    Play(30);
    EXPECT_GT(Horizontal(), 0.9f);
    EXPECT_NEAR(0.0f, Vertical(), 0.05f);
}

TEST_F(NoviceAutopilotTest, ANearerThingThatTurnsUpIsTakenOnlyAtTheNextLookWithTheThumbLagging) {
    MakePlayer({0, 0, 0});
    MakeObject({4, 0, 0});
    StartMatch();
    Play(3);  // the first look has chosen the object ahead
    MakeObject({-1.5f, 0, 0});
    Play(12);  // 0.2 s: sooner than the next look
    EXPECT_GT(Horizontal(), 0.5f);
    Play(30);  // past the next look, the thumb on its way round
    EXPECT_LT(Horizontal(), 0.0f);
}

TEST_F(NoviceAutopilotTest, WhatTheScreenDoesNotShowIsNotChasedTheTownIsSought) {
    // Far out from the middle of the town, the only thing to eat lies beyond what the camera
    // shows round a size-1 hole.
    MakePlayer({100, 0, 0});
    MakeObject({120, 0, 0});
    StartMatch();
    Play(30);
    EXPECT_LT(Horizontal(), -0.3f);
}

}  // namespace
