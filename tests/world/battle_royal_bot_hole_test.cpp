#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "world/battle_royal_bot_hole.h"
#include "world/bot_fixture.h"

using namespace sinkhole;
using engine::Vector3;
using testing_support::BotFixture;

namespace {

struct BattleRoyalBot : BotFixture {
    // Runs one hunt search: the hunt timer is taken as run out, as after an armed wait.
    Hole* Search(BattleRoyalBotHole& bot) {
        bot.agressiveTimer = Now() - 0.5f;
        bot.SetTargetHole();
        return bot.targetHole.Get();
    }
    void SetMatchAge(float seconds) { rt->clock().time = gm->TimeStart() + seconds; }
};

}  // namespace

TEST_F(BattleRoyalBot, TheReachGrowsFromAboutTwentyUnitsToTheWholeMapBy90Seconds) {
    struct Case {
        float age;
        float sqrDistance;
        int expectFound;  // 1 always, 0 never, -1 sometimes
    } cases[] = {
        {0, 190, 1}, {0, 350, -1}, {0, 510, 0}, {90, 19000, 1}, {200, 19000, 1}, {90, 5.1e6f, 0},
    };
    StartMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.age << " s, d² " << c.sqrDistance);
        auto* bot = MakeBot<BattleRoyalBotHole>({}, 3);
        Hole* prey = MakeHole({std::sqrt(c.sqrDistance), 0, 0}, 1);
        SetMatchAge(c.age);
        int found = 0;
        const int tries = 60;
        for (int i = 0; i < tries; ++i) {
            found += Search(*bot) == prey ? 1 : 0;
        }
        if (c.expectFound == 1) {
            EXPECT_EQ(tries, found);
        } else if (c.expectFound == 0) {
            EXPECT_EQ(0, found);
        } else {
            EXPECT_GT(found, 0);
            EXPECT_LT(found, tries);
        }
        rt->Destroy(&bot->gameObject());
        rt->Destroy(&prey->gameObject());
        Step();
    }
}

TEST_F(BattleRoyalBot, NoMoreThanTwoBotsPreferThePlayer) {
    Hole* player = MakeHole({10, 0, 0}, 1, true);  // d² 100
    Hole* other = MakeHole({5, 0, 5}, 1);          // d² 50, nearer
    other->IsBot = true;
    std::vector<BattleRoyalBotHole*> bots;
    for (int i = 0; i < 3; ++i) {
        bots.push_back(MakeBot<BattleRoyalBotHole>({}, 3));
    }
    StartMatch();
    // At the start of a match the preference for the player nearly always holds.
    EXPECT_EQ(player, Search(*bots[0]));
    EXPECT_EQ(player, Search(*bots[1]));
    EXPECT_EQ(2, BattleRoyalBotHole::nbTargetPlayer);
    EXPECT_EQ(other, Search(*bots[2]));
    EXPECT_EQ(other, bots[2]->FindClosestHole(true, 0));
    EXPECT_EQ(2, BattleRoyalBotHole::nbTargetPlayer);
    // A hunt of the player lasts 5 s at the start of a match.
    EXPECT_NEAR(Now() + 5.0f, bots[1]->changeTargetTimer, 1e-3f);

    // Each bot that lets go of the player frees its place, also one that is removed mid-hunt.
    rt->Destroy(&bots[0]->gameObject());
    Step();
    EXPECT_EQ(1, BattleRoyalBotHole::nbTargetPlayer);
    EXPECT_EQ(player, Search(*bots[2]));
    EXPECT_EQ(2, BattleRoyalBotHole::nbTargetPlayer);
    player->SetNetwork_isDead(true);
    Step();
    EXPECT_EQ(0, BattleRoyalBotHole::nbTargetPlayer);
    EXPECT_FALSE(bots[1]->targetHole);
}

TEST_F(BattleRoyalBot, StandingOnTheGoalEndsThePursuitAtOnce) {
    StartMatch();
    auto* bot = MakeBot<BattleRoyalBotHole>({4, 0, 4}, 3);
    Hole* prey = MakeHole({4, 0, 4}, 1);
    ASSERT_EQ(prey, Search(*bot));
    ASSERT_GT(bot->changeTargetTimer, Now() + 1.0f);
    Step();
    EXPECT_FALSE(bot->targetHole);
    // The same for an object at the bot's own height.
    FallingObject* fo = MakeObject({4, 0, 4});
    bot->target.Reset(&fo->CachedTransform());
    bot->targetObject.Reset(fo);
    bot->changeTargetTimer = Now() + 10.0f;
    Step();
    EXPECT_FALSE(bot->target);
}

TEST_F(BattleRoyalBot, OnlyTheFirstObjectChoiceMayGoFar) {
    MakeObject({3, 0, 0});
    MakeObject({90, 0, 0});
    StartMatch();
    std::vector<BattleRoyalBotHole*> bots;
    for (int i = 0; i < 30; ++i) {
        bots.push_back(MakeHole({0, 0, 0}, 1)->gameObject().AddComponent<BattleRoyalBotHole>());
    }
    Step();
    // A far choice is given 10 to 15 s, a near one 5 to 10 s.
    int far = 0;
    for (BattleRoyalBotHole* b : bots) {
        ASSERT_TRUE(b->target);
        far += b->changeTargetTimer - Now() > 10.0f ? 1 : 0;
        b->target.Reset();
    }
    EXPECT_GT(far, 5);
    EXPECT_LT(far, 25);
    Step();
    for (BattleRoyalBotHole* b : bots) {
        ASSERT_TRUE(b->target);
        EXPECT_LE(b->changeTargetTimer - Now(), 10.0f);
    }
}

TEST_F(BattleRoyalBot, ADeadBotStopsHuntingButKeepsMoving) {
    Hole* player = MakeHole({0, 0, 10}, 1, true);
    auto* bot = MakeBot<BattleRoyalBotHole>({}, 3);
    MakeObject({30, 0, 0});
    StartMatch();
    ASSERT_EQ(player, Search(*bot));
    bot->hole()->SetNetwork_isDead(true);
    Step();
    EXPECT_FALSE(bot->targetHole);
    EXPECT_EQ(0, BattleRoyalBotHole::nbTargetPlayer);
    Step(10);
    EXPECT_GT(bot->transform().position().x, 0.0f);
}
