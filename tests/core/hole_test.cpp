/*
 * Checks how a hole grows, scores, changes layer and answers its commands, using holes made in
 * code. The fixture joins the shared world, which makes the holes, to an event log, so a test
 * drives a hole directly and then reads its state or the lines it announced. Making a hole already
 * announces events, so the level notice and clock tests clear the log before the calls they
 * measure. The last test needs no hole and checks joystick headings alone.
 */
#include <gtest/gtest.h>

#include "common/game_world.h"
#include "common/match_event_log.h"
#include "core/change_object_layer.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/maths.h"
#include "engine/log/logger.h"
#include "engine/physics/layers.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "engine/ui/text.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"

using namespace sinkhole;

namespace {

// Holes made in code, and no map; what they announce is heard as the display would hear it.
struct HoleTest : ::testing::Test, testing_support::GameWorld {
    testing_support::MatchEventLog events;

    // Hides the world's own MakeHole to add the bot flag, which is set only after the hole has
    // been made.
    Hole* MakeHole(bool local, bool bot = false) {
        Hole* h = GameWorld::MakeHole(local);
        h->IsBot = bot;
        return h;
    }
};

}  // namespace

TEST_F(HoleTest, ExperienceCarriesOverOneLevelPerGain) {
    Hole* h = MakeHole(false, true);
    ASSERT_EQ(1, h->Size());
    EXPECT_EQ(10, h->XpRequired());
    h->AddXp(25);  // threshold 10 at level 1: one level, 15 left over
    EXPECT_EQ(2, h->Size());
    EXPECT_EQ(15, h->Experience());
    h->AddXp(1);  // threshold 17 at level 2: 16 < 17
    EXPECT_EQ(2, h->Size());
    EXPECT_EQ(16, h->Experience());
    h->AddXp(1);  // 17 reaches it exactly
    EXPECT_EQ(3, h->Size());
    EXPECT_EQ(0, h->Experience());

    // Level 8 needs only 29.
    for (int i = 0; i < 20 && h->Size() < 8; ++i) {
        // Adds exactly what is missing, so each pass gains one level and leaves no remainder. The
        // limit of 20 passes ends the loop even if a gain fails to raise the level.
        h->AddXp(h->XpRequired() - h->Experience());
    }
    ASSERT_EQ(8, h->Size());
    EXPECT_EQ(29, h->XpRequired());

    // At level 20 the bar stays empty and experience at zero.
    while (h->Size() < 20) {
        // Experience is zero here, so a full threshold lands exactly on the next level and leaves
        // zero again for the next pass.
        h->AddXp(h->XpRequired());
    }
    h->AddXp(500);
    EXPECT_EQ(20, h->Size());
    EXPECT_EQ(0, h->Experience());
    EXPECT_FLOAT_EQ(2.5f, h->Speed());
}

TEST_F(HoleTest, OnlyThePlayerAndBotsScore) {
    Hole* bot = MakeHole(false, true);
    Hole* other = MakeHole(false, false);
    bot->AddPoints(7);
    other->AddPoints(7);
    // 50 is far above the level 1 threshold of 10, so staying at size 1 shows the gain was
    // refused.
    other->AddXp(50);
    EXPECT_EQ(7, bot->Points());
    EXPECT_TRUE(events.Of("PlayerScored").empty()) << "a bot's points show no effect";
    EXPECT_EQ(0, other->Points());
    EXPECT_EQ(1, other->Size());
}

TEST_F(HoleTest, DeadHolesAreFrozen) {
    Hole* h = MakeHole(false, true);
    h->AddPoints(3);
    h->SetNetwork_isDead(true);
    h->AddPoints(100);
    h->AddXp(100);
    EXPECT_EQ(3, h->Points());
    EXPECT_EQ(1, h->Size());
}

TEST_F(HoleTest, SizeEffectsFollowTheLevel) {
    Hole* h = MakeHole(false, true);
    h->CallCmdSetSize(25);  // clamped, without effects
    EXPECT_EQ(20, h->Size());
    engine::Transform* content = h->references.contentTransform.Get();
    // Still the width of level 1: the command changed the level to 20 but not the scale.
    EXPECT_FLOAT_EQ(2.0f, content->localScale().x);
    h->OnSizeChangeHandler(5);  // not the player: set at once
    EXPECT_FLOAT_EQ(10.0f, content->localScale().x);
    EXPECT_FLOAT_EQ(1.0f, content->localScale().y);
    EXPECT_FLOAT_EQ(Hole::SpeedFactor(5), h->Speed());
    EXPECT_EQ(5, h->references.changeObjectLayer->CurrentSize);

    // CmdLevelUp below the threshold leaves negative experience and still levels up.
    h->CmdLevelUp();
    // The threshold of the level being left is subtracted unchecked: 0 - 38 = -38.
    EXPECT_EQ(6, h->Size());
    EXPECT_EQ(-38, h->Experience());  // level 5 needs 38
}

TEST_F(HoleTest, PlayerLevelUpNoticeAndTheMaximum) {
    Hole* h = MakeHole(true);
    Hole* bot = MakeHole(false, true);
    events.Clear();
    h->OnSizeChangeHandler(19);
    h->OnSizeChangeHandler(20);
    h->OnSizeChangeHandler(20);   // no change of level, no notice
    bot->OnSizeChangeHandler(4);  // nor for another hole
    EXPECT_EQ((std::vector<std::string>{"LevelUp Player", "LevelUp Player max"}),
              events.Of("LevelUp"));
    // Three calls on the player and one on the bot, the repeated 20 included.
    EXPECT_EQ(4u, events.Of("HoleResized").size()) << "every size taken is told";
}

TEST_F(HoleTest, TheClockIsToldEverySecond) {
    Hole* h = MakeHole(true);
    events.Clear();
    for (int sec : {61, 60, 0}) {
        h->RpcRemainingTime(sec);
    }
    EXPECT_EQ((std::vector<std::string>{"ClockTick 61", "ClockTick 60", "ClockTick 0"}),
              events.lines);
    EXPECT_EQ(0, h->RemainingTime());
}

TEST_F(HoleTest, LayersByNumber) {
    Hole* h = MakeHole(false, true);
    struct Case {
        int n;
        const char* capture;
        const char* pipe;
    };
    // The cases fit n % 10 + 1: 1 gives 2, 10 wraps to 1, 19 gives 10. The local hole's 11 lies
    // outside that range.
    for (const Case& c : {Case{1, "InHole2", "Hole2"}, Case{10, "InHole1", "Hole1"},
                          Case{19, "InHole10", "Hole10"}}) {
        h->SetNetworkHoleLayer(c.n);
        EXPECT_EQ(engine::LayerTable::Lookup(c.capture),
                  h->references.changeObjectLayer->LayerOnEnter);
        EXPECT_EQ(engine::LayerTable::Lookup(c.pipe), h->references.pipeColliders[0]->layer());
    }
    h->SetLocalHoleLayer();
    EXPECT_EQ(engine::LayerTable::Lookup("InHole11"),
              h->references.changeObjectLayer->LayerOnEnter);
    EXPECT_EQ(engine::LayerTable::Lookup("Hole11"), h->references.pipeColliders.back()->layer());
}

TEST_F(HoleTest, DispatchersRefuseWhatIsNotAHole) {
    Hole* h = MakeHole(false, true);
    // The command takes its size from this static, which outlives the test and is therefore put
    // back to 0 at the end.
    Hole::addSize = 7;
    EXPECT_TRUE(Hole::InvokeCmdCmdSetSize(h));
    EXPECT_EQ(7, h->Size());
    auto* notAHole = rt->CreateObject("x")->AddComponent<engine::Text>();
    EXPECT_FALSE(Hole::InvokeCmdCmdSetSize(notAHole));
    EXPECT_FALSE(Hole::InvokeRpcRpcRespawn(notAHole));
    EXPECT_FALSE(Hole::InvokeCmdCmdSetSize(nullptr));
    Hole::addSize = 0;
}

TEST(Maths, HeadingsOfTheJoystick) {
    struct Case {
        float h, v, heading;
    };
    // Headings grow clockwise from straight up, and left is 270 rather than -90. The horizontal
    // axis is negated in the call, so right (1, 0) goes in as (-1, 0) and gives 90.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 90}, Case{0, -1, 180}, Case{-1, 0, 270}}) {
        EXPECT_NEAR(c.heading, Maths::Vector2ToAngle({-c.h, c.v}), 1e-4f) << c.h << "," << c.v;
    }
}
