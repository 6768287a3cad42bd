#include <gtest/gtest.h>

#include <set>

#include "world/alternate_normal_bot_hole.h"
#include "world/bot_fixture.h"
#include "world/easy_bot_hole.h"
#include "world/hard_bot_hole.h"
#include "world/normal_bot_hole.h"

using namespace sinkhole;
using engine::Vector3;
using testing_support::BotFixture;

namespace {

using BotHoleSearch = BotFixture;

FallingObject* ObjectOf(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<FallingObject>() : nullptr;
}

// Which objects a search returns over many calls.
template <class Search>
std::set<FallingObject*> Picks(Search search, int calls = 60) {
    std::set<FallingObject*> out;
    for (int i = 0; i < calls; ++i) {
        out.insert(ObjectOf(search()));
    }
    return out;
}

}  // namespace

TEST_F(BotHoleSearch, NoObjectsMeansNoTargetAndNoMovement) {
    auto* bot = MakeBot<NormalBotHole>({1, 0, 2}, 1);
    EXPECT_TRUE(bot->hole()->IsBot);
    EXPECT_EQ(nullptr, bot->FindClosestTarget());
    EXPECT_EQ(nullptr, bot->FindFurthestTarget());
    StartMatch();
    Step(30);
    EXPECT_EQ(Vector3(1, 0, 2), bot->transform().position());
    EXPECT_FALSE(bot->target);
}

TEST_F(BotHoleSearch, OnlyObjectsWithinTheBotThresholdCount) {
    auto* bot = MakeBot<NormalBotHole>({}, 2);
    FallingObject* fine = MakeObject({30, 0, 0}, 2);
    // Falls into a hole of size 2, but bots of size 2 must leave it alone.
    FallingObject* tooBig = MakeObject({1, 0, 0}, 3);
    tooBig->SetSizeRequired(2);
    const std::set<FallingObject*> only{fine};
    EXPECT_EQ(only, Picks([&] { return bot->FindClosestTarget(); }));
    EXPECT_EQ(only, Picks([&] { return bot->FindFurthestTarget(); }));
}

TEST_F(BotHoleSearch, AnIneligibleFirstObjectCanSetTheRadius) {
    auto* bot = MakeBot<NormalBotHole>({}, 1);
    const std::set<FallingObject*> none{nullptr};
    // First in the list, at the bot's feet, too big: the pick radius is below 500 around it, so
    // the eligible objects at d² 900 and 1600 are out of it.
    MakeObject({0, 0, 0}, 5);
    FallingObject* near = MakeObject({30, 0, 0});
    MakeObject({40, 0, 0});
    EXPECT_EQ(none, Picks([&] { return bot->FindClosestTarget(); }));
    // The farthest search: a far ineligible first object hides the eligible ones likewise.
    gm->ClearFallingObjects();
    MakeObject({1000, 0, 0}, 5);
    MakeObject({30, 0, 0});
    EXPECT_EQ(none, Picks([&] { return bot->FindFurthestTarget(); }));
    // With an eligible object first, the same layout gives the nearest one.
    gm->ClearFallingObjects();
    gm->RegisterDynamicallyFallingObject(near);
    MakeObject({0, 0, 0}, 5);
    MakeObject({40, 0, 0});
    EXPECT_EQ(std::set<FallingObject*>{near}, Picks([&] { return bot->FindClosestTarget(); }));
}

TEST_F(BotHoleSearch, NearEqualCandidatesArePickedAtRandom) {
    auto* bot = MakeBot<NormalBotHole>({}, 1);
    FallingObject* left = MakeObject({-10, 0, 0});
    FallingObject* right = MakeObject({10, 0, 0});     // same d² 100
    FallingObject* far = MakeObject({0, 0, 40});       // d² 1600: outside 100 + 500
    FallingObject* farther = MakeObject({0, 0, -41});  // d² 1681: far pick radius ≥ 150
    EXPECT_EQ((std::set<FallingObject*>{left, right}),
              Picks([&] { return bot->FindClosestTarget(); }));
    EXPECT_EQ((std::set<FallingObject*>{far, farther}),
              Picks([&] { return bot->FindFurthestTarget(); }));
}

TEST_F(BotHoleSearch, OnlyLiveHolesOfAnotherSizeWithinFiveUnitsCount) {
    struct Case {
        int size;
        float distance;
        bool dead;
        bool around;
    } cases[] = {
        {3, 1.0f, false, false},  // the bot's own size never counts
        {1, 4.9f, false, true},   // smaller
        {8, 4.9f, false, true},   // bigger
        {1, 5.0f, false, false},  // 25 is not below 25
        {1, 1.0f, true, false},   // dead
    };
    auto* bot = MakeBot<NormalBotHole>({}, 3);
    for (const Case& c : cases) {
        Hole* other = MakeHole({0, 0, c.distance}, c.size);
        other->SetNetwork_isDead(c.dead);
        EXPECT_EQ(c.around, bot->AreHoleAround()) << c.size << " at " << c.distance;
        rt->Destroy(&other->gameObject());
        Step();
    }
}

TEST_F(BotHoleSearch, TheStepFollowsSpeedAndKeepsTheBotOnItsGround) {
    auto* bot = MakeBot<AlternateNormalBotHole>({0, 0, 0}, 1);
    FallingObject* goal = MakeObject({100, 0, 0});
    StartMatch();
    Step(2);  // one frame to choose, one to move
    const float step = testing_support::kBotDt * Hole::SpeedFactor(1) * 9.0f;
    EXPECT_NEAR(step, bot->transform().position().x, 1e-5f);
    // A goal closer than one step is reached exactly, except for the bot's own height.
    goal->transform().SetPosition(bot->transform().position() + Vector3{step / 2, 0.01f, 0});
    Step();
    EXPECT_NEAR(goal->transform().position().x, bot->transform().position().x, 1e-5f);
    EXPECT_EQ(0.0f, bot->transform().position().y);
}

namespace {

using BotHoleFlight = BotFixture;

// A bot of size 1 at the origin pursuing `pursued` (d² 900), with `away` the only object
// far enough for a flight, when a hole of size 3 comes within 5 units.
struct FlightSetup {
    BotHole* bot;
    bool* runAway;
    FallingObject* pursued;
    FallingObject* away;
};

template <class T>
FlightSetup Pursuing(BotFixture& f) {
    T* bot = f.MakeBot<T>({}, 1);
    FallingObject* pursued = f.MakeObject({30, 0, 0});
    FallingObject* away = f.MakeObject({-60, 0, 0});
    bot->target.Reset(&pursued->CachedTransform());
    bot->targetObject.Reset(pursued);
    bot->changeTargetTimer = f.Now() + 100.0f;
    return {bot, &bot->runAway, pursued, away};
}

}  // namespace

TEST_F(BotHoleFlight, AHoleOfAnotherSizeCloseByStartsAFlightOfTheClassLength) {
    struct Case {
        const char* name;
        FlightSetup (*make)(BotFixture&);
        float minSeconds, maxSeconds;
        bool retargets;
    } cases[] = {
        {"easy", &Pursuing<EasyBotHole>, 5, 10, false},
        {"normal", &Pursuing<NormalBotHole>, 2, 5, true},
        {"hard", &Pursuing<HardBotHole>, 2, 5, false},
    };
    StartMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightSetup s = c.make(*this);
        Hole* intruder = MakeHole({0, 0, 3}, 3);
        Step();
        EXPECT_TRUE(*s.runAway);
        EXPECT_EQ(&s.away->CachedTransform(), s.bot->target.Get());
        EXPECT_EQ(c.retargets ? s.away : s.pursued, s.bot->targetObject.Get());
        const float left = s.bot->changeTargetTimer - Now();
        EXPECT_GE(left, c.minSeconds - 0.02f);
        EXPECT_LE(left, c.maxSeconds);
        // Further holes do not restart a running flight.
        const float timer = s.bot->changeTargetTimer;
        intruder->transform().SetPosition(s.bot->transform().position() + Vector3{1, 0, 0});
        Step();
        EXPECT_EQ(timer, s.bot->changeTargetTimer);
        for (engine::GameObject* go : {&s.bot->gameObject(), &intruder->gameObject(),
                                       &s.pursued->gameObject(), &s.away->gameObject()}) {
            rt->Destroy(go);
        }
        gm->ClearFallingObjects();
        Step();
    }
}

TEST_F(BotHoleFlight, AnAlternateBotNeverFlees) {
    auto* bot = MakeBot<AlternateNormalBotHole>({}, 1);
    FallingObject* pursued = MakeObject({30, 0, 0});
    MakeObject({-60, 0, 0});
    StartMatch();
    Step();
    ASSERT_EQ(&pursued->CachedTransform(), bot->target.Get());
    MakeHole({0, 0, 2}, 4);
    Step(10);
    EXPECT_EQ(&pursued->CachedTransform(), bot->target.Get());
}

TEST_F(BotHoleFlight, AnEasyFlightEndsWhenTheKeptObjectIsSwallowed) {
    StartMatch();
    FlightSetup s = Pursuing<EasyBotHole>(*this);
    Hole* intruder = MakeHole({0, 0, 3}, 3);
    Step();
    ASSERT_TRUE(*s.runAway);
    rt->Destroy(&intruder->gameObject());
    s.pursued->DestroyObject();  // swallowed by someone else
    Step();
    // A new goal at once, with its own object, while the flight's object is forgotten.
    ASSERT_TRUE(s.bot->target);
    EXPECT_EQ(s.away, s.bot->targetObject.Get());
    EXPECT_EQ(s.bot->target.Get(), &s.away->CachedTransform());
}

namespace {

using HardBotHunt = BotFixture;

}  // namespace

TEST_F(HardBotHunt, ThePlayerIsHuntedEvenWithANearerObjectABotIsNot) {
    struct Case {
        bool preyIsPlayer;
        bool nearObject;
        bool hunts;
    } cases[] = {
        {true, true, true},
        {false, true, false},
        {false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "player " << c.preyIsPlayer << " object " << c.nearObject);
        SetUp();
        // Far away and without limit: any smaller hole on the map may be hunted.
        Hole* prey = MakeHole({0, 0, 300}, 2, c.preyIsPlayer);
        auto* bot = MakeBot<HardBotHole>({}, 5);
        FallingObject* near = c.nearObject ? MakeObject({5, 0, 0}) : nullptr;
        MakeHole({0, 0, -20}, 5);  // a hole of the bot's size is never prey
        StartMatch();
        Step();
        EXPECT_EQ(c.hunts ? prey : nullptr, bot->targetHole.Get());
        if (!c.hunts) {
            EXPECT_EQ(near, bot->targetObject.Get());
            EXPECT_EQ(&near->CachedTransform(), bot->target.Get());
        }
        const float left = bot->changeTargetTimer - Now();
        EXPECT_GE(left, 5.0f - 0.02f);
        EXPECT_LE(left, 10.0f);
    }
}

TEST_F(HardBotHunt, AHuntEndsWithARestThatDependsOnHowItEnded) {
    struct Case {
        const char* name;
        bool preyIsPlayer;
        void (*end)(Hole& prey, HardBotHole& bot, BotFixture& f);
        float minRest, maxRest;
    } cases[] = {
        {"prey grew", false, [](Hole& p, HardBotHole&, BotFixture&) { p.OnSizeChangeHandler(5); },
         3, 10},
        {"prey died", false, [](Hole& p, HardBotHole&, BotFixture&) { p.SetNetwork_isDead(true); },
         2, 5},
        {"timer, bot", false,
         [](Hole&, HardBotHole& b, BotFixture& f) { b.changeTargetTimer = f.Now() - 1; }, 3, 5},
        {"timer, player", true,
         [](Hole&, HardBotHole& b, BotFixture& f) { b.changeTargetTimer = f.Now() - 1; }, 10, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Hole* prey = MakeHole({0, 0, 50}, 2, c.preyIsPlayer);
        auto* bot = MakeBot<HardBotHole>({}, 5);
        StartMatch();
        Step();
        ASSERT_EQ(prey, bot->targetHole.Get());
        Step(5);
        EXPECT_GT(bot->transform().position().z, 0.0f);  // closing in
        c.end(*prey, *bot, *this);
        Step();
        EXPECT_FALSE(bot->targetHole);
        const float rest = bot->agressiveTimer - Now();
        EXPECT_GE(rest, c.minRest - 0.02f);
        EXPECT_LE(rest, c.maxRest);
        // No new hunt before the rest is over: the bot goes for objects or waits.
        Step();
        EXPECT_FALSE(bot->targetHole);
    }
}

TEST_F(BotHoleFlight, DeadBotsKeepMoving) {
    struct Case {
        const char* name;
        BotHole* (*make)(BotFixture&);
        bool roams;  // far objects, 5 s each; otherwise the ordinary object pursuit
    } cases[] = {
        {"easy", [](BotFixture& f) -> BotHole* { return f.MakeBot<EasyBotHole>({}, 1); }, true},
        {"normal", [](BotFixture& f) -> BotHole* { return f.MakeBot<NormalBotHole>({}, 1); }, true},
        {"hard", [](BotFixture& f) -> BotHole* { return f.MakeBot<HardBotHole>({}, 1); }, true},
        {"alternate",
         [](BotFixture& f) -> BotHole* { return f.MakeBot<AlternateNormalBotHole>({}, 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        BotHole* bot = c.make(*this);
        MakeObject({20, 0, 0});
        MakeObject({-200, 0, 0});
        MakeObject({0, 0, 210});
        bot->hole()->SetNetwork_isDead(true);
        StartMatch();
        Step(3);
        EXPECT_GT(bot->transform().position().SqrMagnitude(), 0.0f);
        EXPECT_EQ(c.roams, static_cast<bool>(bot->farTarget));
        if (c.roams) {
            EXPECT_NEAR(Now() + 5.0f - 2 * testing_support::kBotDt, bot->changeTargetTimer, 1e-3f);
            EXPECT_NE(20.0f, bot->farTarget->position().x);
            const float first = bot->changeTargetTimer;
            Step(5 * 60 + 2);
            EXPECT_GT(bot->changeTargetTimer, first);  // a new far object after 5 s
        } else {
            EXPECT_TRUE(bot->target);
        }
    }
}

namespace {

using StuckBot = BotFixture;

// A bot of size 1 at the origin set on an object that floats out of reach above (3, 0, 0),
// with a long time to pursue it, and another object on the ground behind it.
template <class T>
void SetOnAFloatingObject(BotFixture& f, BotHole*& bot, FallingObject*& floating,
                          FallingObject*& other) {
    f.SetUp();
    bot = f.MakeBot<T>({}, 1);
    floating = f.MakeObject({3, 2.4f, 0});
    other = f.MakeObject({-6, 0, 0});
    bot->target.Reset(&floating->CachedTransform());
    bot->targetObject.Reset(floating);
    bot->changeTargetTimer = f.Now() + 100.0f;
    f.StartMatch();
}

}  // namespace

// Under the floating object the bot steers without moving; 2 s on it gives the object up and
// heads for the other one, whatever its controller, long before the pursuit's time is up.
TEST_F(StuckBot, ABotStillForTwoSecondsWhileSteeringPicksAnotherTarget) {
    using Start = void (*)(BotFixture&, BotHole*&, FallingObject*&, FallingObject*&);
    const std::vector<std::pair<const char*, Start>> controllers = {
        {"normal", &SetOnAFloatingObject<NormalBotHole>},
        {"alternate", &SetOnAFloatingObject<AlternateNormalBotHole>},
        {"easy", &SetOnAFloatingObject<EasyBotHole>},
        {"hard", &SetOnAFloatingObject<HardBotHole>},
        {"battle royale", &SetOnAFloatingObject<BattleRoyalBotHole>},
    };
    for (const auto& [name, setup] : controllers) {
        BotHole* bot = nullptr;
        FallingObject* floating = nullptr;
        FallingObject* other = nullptr;
        setup(*this, bot, floating, other);
        // The step aims at the object itself, 2.4 above: the bot creeps in below it and has
        // all but stopped within 2 s.
        Step(60);
        ASSERT_NEAR(3.0f, bot->transform().position().x, 0.5f) << name;
        EXPECT_EQ(floating, bot->targetObject.Get()) << name << ": still after it at 1 s";
        Step(240);
        EXPECT_EQ(other, bot->targetObject.Get()) << name;
        EXPECT_LT(bot->transform().position().x, 2.0f) << name << ": on its way";
    }
}
