#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "common/game_world.h"
#include "common/match_event_log.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "records/hole_lobby_manager.h"
#include "world/falling_object.h"
#include "world/map.h"
#include "world/map_spawn_point.h"

using namespace sinkhole;

namespace {

// A controller made in code, without loading the map, heard through the match's events.
struct GameManagerTest : ::testing::Test, testing_support::GameWorld {
    testing_support::MatchEventLog events;
    GameManager* gm = Add<GameManager>("GM");

    // Points are set before the object is registered, because registering adds them to the totals:
    // objects of 5 and 3 give a maximum of 8.
    FallingObject* MakeObject(int points) {
        auto* fo = rt->CreateObject("o")->AddComponent<FallingObject>();
        fo->SetPoints(points);
        return fo;
    }
    // Compares whole lines, so "EndGame" would not be counted for "EndGame2".
    size_t Count(const std::string& line) const {
        return std::count(log->lines.begin(), log->lines.end(), line);
    }
};

}  // namespace

TEST_F(GameManagerTest, TheFirstEndWins) {
    gm->nbPointsInMapMax = 100;
    gm->nbPointsInMapCurrent = 54.322f;  // cleared share 0.45678
    gm->EndGameSpeedRun();
    // A cleared share of 0.45678 has passed the step at 0.2 but not the one at 0.5, so it pays 1.
    EXPECT_EQ(1, PlayerData::Instance().Xp());
    // The percentage is cut to two decimals, not rounded: 45.678 is stored as 45.67, where
    // rounding would give 45.68.
    EXPECT_FLOAT_EQ(45.67f, PlayerData::Instance().BestScoreSpeedRun());
    gm->EndGameBattleRoyale("", engine::Color::White(), 1, false);
    gm->EndGameSpeedRun();
    gm->EndGame();
    EXPECT_EQ(1, PlayerData::Instance().Xp()) << "later ends store nothing";
    // The log shows how far a refused end gets: the battle royale call writes its first line and
    // stops before its second.
    EXPECT_EQ(1u, Count("EndGameBattleRoyale1"));
    EXPECT_EQ(0u, Count("EndGameBattleRoyale2"));
    EXPECT_EQ(1u, Count("EndGame2"));
    ASSERT_NE(nullptr, gm->Result());
    EXPECT_EQ(MatchEnd::SpeedRun, gm->Result()->end);
    EXPECT_EQ(1, gm->Result()->xp.cleared);
    // The result is frozen at the end: what falls in later changes the map, not the result.
    gm->nbPointsInMapCurrent = 0.0f;
    EXPECT_NEAR(0.45678f, gm->Result()->cleared, 1e-5f);
    // Only the reset opens the way to another end.
    gm->ResetGameBattleRoyale();
    EXPECT_EQ(nullptr, gm->Result());
    gm->EndGameBattleRoyale("", engine::Color::White(), 2, false);
    // The 1 from the speed run is still stored, and second place adds 20. The place passed in
    // counts from 1 while the rank formula counts from 0, so place 2 is paid as rank 1.
    EXPECT_EQ(1 + 20, PlayerData::Instance().Xp());
    EXPECT_EQ(2, gm->Result()->place);
}

// Each phase change is announced as it happens; the display's own answers (its countdown, its end
// screen) are made here by hand.
TEST_F(GameManagerTest, PhaseChangesAreAnnounced) {
    HoleLobbyManager::Instance().SetCurrentGameMode(GameMode::SpeedRun);
    const auto phaseEvents = [this] {
        std::vector<std::string> out;
        for (const std::string& l : events.lines) {
            if (l.rfind("Loading", 0) != 0) {
                out.push_back(l);
            }
        }
        events.Clear();
        return out;
    };
    EXPECT_EQ(MatchPhase::Loading, gm->Phase());
    EXPECT_EQ((std::vector<std::string>{"MatchOpened"}), phaseEvents());
    gm->StartGame();
    EXPECT_EQ(MatchPhase::Countdown, gm->Phase());
    EXPECT_EQ((std::vector<std::string>{"CountdownStarted"}), phaseEvents());
    gm->OnCountdownComplete();
    EXPECT_EQ(MatchPhase::Playing, gm->Phase());
    EXPECT_EQ((std::vector<std::string>{"MatchStarted"}), phaseEvents());
    gm->EndGameSpeedRun();
    EXPECT_EQ(MatchPhase::Ended, gm->Phase());
    EXPECT_EQ((std::vector<std::string>{"MatchEnded place 0 xp 0"}), phaseEvents());
    gm->OnEndScreenShown();
    EXPECT_EQ(MatchPhase::EndScreenShown, gm->Phase());
    EXPECT_TRUE(phaseEvents().empty());
}

TEST_F(GameManagerTest, RegistrationIdsInOrder) {
    Hole* player = MakeHole(true);
    EXPECT_EQ(0, player->PlayerId());
    std::vector<Hole*> bots;
    for (int i = 0; i < 3; ++i) {
        bots.push_back(MakeHole(false));
        // The player's hole already has id 0 without a call here, while the other holes register
        // explicitly and so take 1, 2 and 3 in the order of the calls.
        bots.back()->CallCmdRegisterPlayer();
        EXPECT_EQ(i + 1, bots.back()->PlayerId());
    }
    EXPECT_EQ(4u, gm->currentHoles.size());
    EXPECT_EQ(4u, gm->Holes().size());
    EXPECT_EQ(player, gm->CurrentHole());
    // Destroyed holes drop out of the list when it is read.
    rt->Destroy(&bots[1]->gameObject());
    rt->Frame(0.001f);
    EXPECT_EQ(3u, gm->Holes().size());
}

TEST_F(GameManagerTest, FallingObjectRegistry) {
    FallingObject* a = MakeObject(5);
    FallingObject* b = MakeObject(3);
    gm->RegisterDynamicallyFallingObject(a);
    gm->RegisterDynamicallyFallingObject(a);  // twice counts once
    gm->RegisterDynamicallyFallingObject(b);
    EXPECT_FLOAT_EQ(8.0f, gm->NbPointsInMapMax());
    gm->UnregisterDynamicallyFallingObject(a);
    // Removing an object that is already out must take nothing off: the current total is 8 - 5 =
    // 3, not -2.
    gm->UnregisterDynamicallyFallingObject(a);
    EXPECT_FLOAT_EQ(3.0f, gm->NbPointsInMapCurrent());
    gm->RegisterDynamicallyFallingObject(a);  // a return adds to the maximum again
    EXPECT_FLOAT_EQ(13.0f, gm->NbPointsInMapMax());
    EXPECT_FLOAT_EQ(8.0f, gm->NbPointsInMapCurrent());
    // After the return the current total is 3 + 5 = 8 and the maximum 8 + 5 = 13, so the cleared
    // share is 5/13, about 0.385.
    EXPECT_NEAR(1.0f - 8.0f / 13.0f, gm->ClearedShare(), 1e-6f);
}

// The listing the target searches read stays beside the registry through every change, with
// the values the objects have now.
TEST_F(GameManagerTest, TheListingFollowsTheRegistry) {
    FallingObject* a = MakeObject(5);
    FallingObject* b = MakeObject(3);
    FallingObject* c = MakeObject(1);
    using Row = std::tuple<FallingObject*, engine::Transform*, int, int, int>;
    // Copies the listing into tuples so that one comparison covers pointers, values and order
    // together.
    auto listing = [&] {
        std::vector<Row> out;
        for (const auto& l : gm->ListedFallingObjects()) {
            out.emplace_back(l.object, l.transform, l.sizeRequired, l.botSizeRequired, l.points);
        }
        return out;
    };
    // Registering a twice must still leave a single row for it.
    for (FallingObject* fo : {a, b, c, a}) {
        gm->RegisterDynamicallyFallingObject(fo);
    }
    gm->UnregisterDynamicallyFallingObject(b);
    b->SetSizeRequired(4);  // not listed: nothing to follow
    c->SetSizeRequired(6);
    c->SetBotSizeRequired(7);
    c->SetPoints(2);
    gm->RegisterDynamicallyFallingObject(b);
    // Removal keeps the order of the rest, and b comes back at the end instead of between a and c.
    // Its required size of 4 was set while it was out, so the row must be filled from the object
    // when it registers.
    EXPECT_EQ((std::vector<Row>{{a, &a->transform(), 1, 1, 5},
                                {c, &c->transform(), 6, 7, 2},
                                {b, &b->transform(), 4, 1, 3}}),
              listing());
    ASSERT_EQ(gm->FallingObjects().size(), gm->ListedFallingObjects().size());
    gm->ClearFallingObjects();
    EXPECT_TRUE(listing().empty());
}

TEST_F(GameManagerTest, LastHoleTestEndsThreeSecondsLater) {
    Hole* player = MakeHole(true);
    Hole* other = MakeHole(false);
    // With two holes alive the check must start no delayed end, and 240 frames, or 4 s, are long
    // enough for one to show.
    gm->CheckGameEnd();
    rt->RunFrames(240, 1.0f / 60.0f);
    EXPECT_FALSE(gm->HasGameEnded());
    other->SetNetwork_isDead(true);
    gm->CheckGameEnd();
    // 179 frames fall just short of 3 s, and the two after them bring the total to 181, just past
    // it.
    rt->RunFrames(179, 1.0f / 60.0f);
    EXPECT_FALSE(gm->HasGameEnded());
    rt->RunFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(gm->HasGameEnded());
    (void)player;
}

TEST_F(GameManagerTest, TimedEndRanksThePlayerAndAddsEveryPart) {
    HoleLobbyManager::Instance().SetCurrentGameMode(GameMode::Timer);
    Hole* player = MakeHole(true);
    Hole* rival = MakeHole(false);
    rival->IsBot = true;
    rival->AddPoints(2000);
    player->AddPoints(1234);
    player->SetNetwork_isDead(false);
    player->RpcGameEnd();
    // Second place (10), 1234 points (12), no kills: 22, each part saved.
    EXPECT_EQ(22, PlayerData::Instance().Xp());
    EXPECT_EQ(1234, PlayerData::Instance().BestScoreTimer());
    EXPECT_TRUE(gm->HasGameEnded());
    const MatchResult* r = gm->Result();
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(MatchEnd::TimeUp, r->end);
    EXPECT_EQ(2, r->place);
    EXPECT_EQ(10, r->xp.place);
    EXPECT_EQ(12, r->xp.score);
    EXPECT_EQ(22, r->xp.Total());
    ASSERT_EQ(2u, r->ranking.size());
    EXPECT_EQ(rival->PlayerId(), r->ranking[0].id);
    EXPECT_TRUE(r->ranking[1].local);
    // The display is told the frozen result itself.
    EXPECT_EQ(std::vector<std::string>{"MatchEnded place 2 xp 22"}, events.Of("MatchEnded"));
    // Every hole hears the clock's end; the award is made once.
    player->RpcGameEnd();
    EXPECT_EQ(22, PlayerData::Instance().Xp());
    EXPECT_EQ(1u, events.Of("MatchEnded").size());
}

// The small things set round each group of start positions belong to that group: once the
// match's group is chosen, the other groups' are off the map, out of its points too, so that the
// clearance share counts only what can be met.
TEST_F(GameManagerTest, TheOtherGroupsStartPatchesLeaveTheMap) {
    HoleLobbyManager::Instance().SetCurrentGameMode(GameMode::SpeedRun);  // no bots to place
    Map* map = Add<Map>("Map");
    std::vector<engine::GameObject*> patches;
    for (int points : {5, 7}) {
        auto* group = rt->CreateObject("SpawnPoint")->AddComponent<MapSpawnPoint>();
        group->transform().SetParent(&map->transform());
        engine::GameObject* marker = rt->CreateObject("Marker0");
        marker->transform().SetParent(&group->transform());
        group->references.spawnPosition.emplace_back(&marker->transform());
        engine::GameObject* patch = rt->CreateObject("StartPatch");
        patch->transform().SetParent(&group->transform());
        FallingObject* fo = MakeObject(points);
        fo->transform().SetParent(&patch->transform());
        gm->RegisterDynamicallyFallingObject(fo);
        map->references.spawnPoints.emplace_back(group);
        patches.push_back(patch);
    }
    FallingObject* elsewhere = MakeObject(100);
    gm->RegisterDynamicallyFallingObject(elsewhere);
    ASSERT_FLOAT_EQ(112.0f, gm->NbPointsInMapMax());

    gm->SpawnPLayersNet();
    const bool firstKept = patches[0]->activeSelf();
    EXPECT_NE(firstKept, patches[1]->activeSelf()) << "one group's patch stays, one goes";
    const float kept = firstKept ? 5.0f : 7.0f;
    EXPECT_FLOAT_EQ(100.0f + kept, gm->NbPointsInMapMax());
    EXPECT_FLOAT_EQ(100.0f + kept, gm->NbPointsInMapCurrent());
    EXPECT_FLOAT_EQ(0.0f, gm->ClearedShare());
    EXPECT_EQ(2u, gm->FallingObjects().size());
}
