#include <gtest/gtest.h>

#include <algorithm>

#include "common/game_world.h"
#include "common/match_event_log.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/player_data.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "records/hole_lobby_manager.h"

using namespace sinkhole;

namespace {

// One step is a sixtieth of a second, so 60 frames make a second of game time.
constexpr float kDt = 1.0f / 60.0f;

// A running match over an empty map: a controller and holes from the game's template, placed
// by hand, heard through the match's events. Each StartMatch begins a fresh world.
struct DeathTest : ::testing::Test {
    std::unique_ptr<testing_support::GameWorld> world;
    std::unique_ptr<testing_support::MatchEventLog> events;
    engine::Runtime* rt = nullptr;
    GameManager* gm = nullptr;

    void StartMatch(GameMode mode) {
        world.reset();  // the old world ends before the new one becomes current
        world = std::make_unique<testing_support::GameWorld>();
        rt = world->rt.get();
        HoleLobbyManager::Instance().SetCurrentGameMode(mode);
        events = std::make_unique<testing_support::MatchEventLog>();
        gm = world->Add<GameManager>("GameManager");
    }
    Hole* MakeHole(bool local, engine::Vector3 pos, int size) {
        return world->MakeSizedHole(local, pos, size);
    }
    void Go() {
        rt->RunFrames(40, kDt);  // the openings' scale animations settle (they overshoot)
        gm->OnCountdownComplete();
    }
    void Run(float seconds) { rt->RunFrames(static_cast<int>(seconds * 60.0f), kDt); }
};

}  // namespace

TEST_F(DeathTest, ABiggerHoleEatsOnlyWhenTheSmallerOpeningIsInside) {
    struct Case {
        int eaterSize, targetSize;
        float distance;
        bool eaten;
    };
    // A level-5 opening (10) holds a level-2 one (4) when the centres are at most 3 apart.
    for (const Case& c : {Case{5, 2, 2.9f, true}, Case{5, 2, 3.1f, false}, Case{5, 5, 0.0f, false},
                          Case{7, 6, 0.5f, true}}) {
        StartMatch(GameMode::Timer);
        Hole* eater = MakeHole(true, {0, 0, 0}, c.eaterSize);
        Hole* target = MakeHole(false, {c.distance, 0, 0}, c.targetSize);
        Go();
        Run(0.5f);
        EXPECT_EQ(c.eaten, target->IsDead())
            << c.eaterSize << " vs " << c.targetSize << " at " << c.distance;
        EXPECT_FALSE(eater->IsDead());
        if (c.eaten) {
            EXPECT_EQ(5 * c.targetSize, eater->Points());
            EXPECT_EQ(1, eater->KillCount());
            EXPECT_EQ(
                std::vector<std::string>{"PlayerKilled 1 +" + std::to_string(5 * c.targetSize)},
                events->Of("PlayerKilled"));
        }
    }
}

// At distance 1 the target is well within the limit of 3 for these sizes, so only the missing call
// to Go keeps it alive.
TEST_F(DeathTest, NothingIsEatenBeforeTheMatchStarts) {
    StartMatch(GameMode::Timer);
    MakeHole(true, {0, 0, 0}, 5);
    Hole* target = MakeHole(false, {1, 0, 0}, 2);
    Run(1.0f);
    EXPECT_FALSE(target->IsDead());
}

TEST_F(DeathTest, TimerRespawnCountsDownAndComesBackAsItWas) {
    StartMatch(GameMode::Timer);
    Hole* player = MakeHole(true, {0, 0, 0}, 3);
    Hole* bot = MakeHole(false, {40, 0, 0}, 8);
    Go();
    player->AddPoints(12);
    player->SetEatenBy(*bot);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(std::vector<std::string>{"PlayerEaten by " + bot->PlayerName()},
              events->Of("PlayerEaten"));
    events->Clear();
    engine::Text* seconds = player->references.deathTimerText.Get();
    std::vector<std::string> shown;
    for (int f = 0; f < 6 * 60 && player->IsDead(); ++f) {
        rt->Frame(kDt);
        if (shown.empty() || shown.back() != seconds->text) {
            shown.push_back(seconds->text);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"5", "4", "3", "2", "1"}), shown);
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(std::vector<std::string>{"PlayerAlive"}, events->Of("PlayerAlive"));
    EXPECT_EQ(3, player->Size());
    EXPECT_EQ(12, player->Points());
}

TEST_F(DeathTest, TheEndOfTheMatchFreezesDeaths) {
    StartMatch(GameMode::Timer);
    Hole* player = MakeHole(true, {0, 0, 0}, 3);
    Hole* bot = MakeHole(false, {40, 0, 0}, 8);
    Go();
    player->SetEatenBy(*bot);
    gm->SetHasGameEnded(true);
    events->Clear();
    Run(7.0f);
    EXPECT_TRUE(player->IsDead());
    EXPECT_TRUE(events->Of("HoleRespawned").empty());
    EXPECT_TRUE(events->Of("PlayerAlive").empty());
}

TEST_F(DeathTest, BattleRoyalePlaces) {
    // Eaten first of 20: place 20.
    StartMatch(GameMode::BattleRoyale);
    Hole* player = MakeHole(true, {0, 0, 0}, 3);
    std::vector<Hole*> bots;
    // The 19 bots and the player make 20 holes. The bots share one size, so none can eat another,
    // and the nearest is over 40 from the player.
    for (int i = 0; i < 19; ++i) {
        bots.push_back(MakeHole(false, {20.0f + 10.0f * i, 0, 40}, 4));
    }
    Go();
    player->SetEatenBy(*bots[0]);
    ASSERT_NE(nullptr, gm->Result());
    EXPECT_EQ(20, gm->Result()->place);
    EXPECT_EQ(1, PlayerData::Instance().Xp());

    // The player eats the last bot: place 1, a win.
    StartMatch(GameMode::BattleRoyale);
    player = MakeHole(true, {0, 0, 0}, 6);
    Hole* a = MakeHole(false, {40, 0, 0}, 2);
    Hole* b = MakeHole(false, {80, 0, 0}, 2);
    Go();
    a->SetEatenBy(*player);
    // One bot is still in, so there is no result yet; the two holes left are the player and b.
    EXPECT_EQ(nullptr, gm->Result());
    EXPECT_EQ(2u, gm->Holes().size());
    b->SetEatenBy(*player);
    ASSERT_NE(nullptr, gm->Result());
    EXPECT_EQ(MatchEnd::BattleRoyale, gm->Result()->end);
    EXPECT_EQ(1, gm->Result()->place);
    EXPECT_FALSE(gm->Result()->draw);
    EXPECT_TRUE(a->IsDead());
    Run(7.0f);
    EXPECT_TRUE(a->IsDead()) << "out for good";
}

// Every hole at the largest size is a shared win where holes compete; the clearance run goes on
// at that size, since what is left of the map is its score, and ends by its own end.
TEST_F(DeathTest, TheLargestSizeIsADrawExceptInTheClearanceRun) {
    const struct {
        GameMode mode;
        bool draw;
    } cases[] = {
        {GameMode::Timer, true},
        {GameMode::Multiplayer, true},
        {GameMode::BattleRoyale, true},
        {GameMode::SpeedRun, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(HoleLobbyManager::ModeName(c.mode));
        StartMatch(c.mode);
        Hole* player = MakeHole(true, {0, 0, 0}, 19);
        Go();
        player->CallCmdIncreaseSize();
        EXPECT_EQ(20, player->Size());
        if (c.draw) {
            ASSERT_NE(nullptr, gm->Result());
            EXPECT_EQ(MatchEnd::BattleRoyale, gm->Result()->end);
            EXPECT_TRUE(gm->Result()->draw);
            EXPECT_EQ(1, gm->Result()->place);
            continue;
        }
        EXPECT_EQ(nullptr, gm->Result());
        gm->nbPointsInMapMax = 100.0f;
        gm->nbPointsInMapCurrent = 40.0f;
        gm->EndGameSpeedRun();
        ASSERT_NE(nullptr, gm->Result());
        EXPECT_EQ(MatchEnd::SpeedRun, gm->Result()->end);
        EXPECT_FALSE(gm->Result()->draw);
        EXPECT_EQ(5, gm->Result()->xp.cleared);
        EXPECT_FLOAT_EQ(60.0f, PlayerData::Instance().BestScoreSpeedRun());
    }
}

// What each mode makes of the same start and the same meal: the count of holes left shown from
// the start of play, the leader's crown, and a bot eaten coming back or staying out.
TEST_F(DeathTest, EachModeDecidesRemainingHolesCrownAndComeback) {
    const struct {
        GameMode mode;
        bool holesCounted, crowned, comesBack;
    } cases[] = {
        {GameMode::Timer, false, true, true},
        {GameMode::Multiplayer, false, true, true},
        {GameMode::BattleRoyale, true, true, false},
        {GameMode::SpeedRun, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(HoleLobbyManager::ModeName(c.mode));
        StartMatch(c.mode);
        Hole* player = MakeHole(true, {0, 0, 0}, 6);
        Hole* a = MakeHole(false, {40, 0, 0}, 2);
        MakeHole(false, {80, 0, 0}, 2);
        Go();
        EXPECT_EQ(c.holesCounted, !events->Of("HolesLeft").empty());
        player->SetFirst(true);
        EXPECT_EQ(c.crowned, player->references.crown->gameObject().activeSelf());
        a->SetEatenBy(*player);
        EXPECT_TRUE(a->IsDead());
        EXPECT_EQ(c.comesBack ? 3u : 2u, gm->Holes().size());
        Run(6.0f);
        EXPECT_EQ(c.comesBack, !a->IsDead());
        EXPECT_EQ(nullptr, gm->Result()) << "two holes are still in";
    }
}
