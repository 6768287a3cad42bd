#include <gtest/gtest.h>

#include "common/game_world.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "lobby/hole_lobby_manager.h"
#include "presentation/ui_manager.h"
#include "world/falling_object.h"

using namespace sinkhole;

namespace {

// A controller and a display made in code, without loading the map.
struct GameManagerTest : ::testing::Test, testing_support::GameWorld {
    UIManager* ui = Add<UIManager>("UI");
    GameManager* gm = Add<GameManager>("GM");

    FallingObject* MakeObject(int points) {
        auto* fo = rt->CreateObject("o")->AddComponent<FallingObject>();
        fo->SetPoints(points);
        return fo;
    }
    size_t Count(const std::string& line) const {
        return std::count(log->lines.begin(), log->lines.end(), line);
    }
};

}  // namespace

TEST_F(GameManagerTest, TheFirstEndWins) {
    gm->nbPointsInMapMax = 100;
    gm->nbPointsInMapCurrent = 54.322f;  // cleared share 0.45678
    gm->EndGameSpeedRun();
    EXPECT_EQ(1, PlayerData::Instance().Xp());
    EXPECT_FLOAT_EQ(45.67f, PlayerData::Instance().BestScoreSpeedRun());
    gm->EndGameBattleRoyale("", engine::Color::White(), 1, false);
    gm->EndGameSpeedRun();
    gm->EndGame();
    EXPECT_EQ(1, PlayerData::Instance().Xp()) << "later ends store nothing";
    EXPECT_EQ(1u, Count("EndGameBattleRoyale1"));
    EXPECT_EQ(0u, Count("EndGameBattleRoyale2"));
    EXPECT_EQ(1u, Count("EndGame2"));
    EXPECT_EQ(UIManager::EndScreen::SpeedRun, ui->endScreen);
    // Only the reset opens the way to another end.
    gm->ResetGameBattleRoyale();
    gm->EndGameBattleRoyale("", engine::Color::White(), 2, false);
    EXPECT_EQ(1 + 20, PlayerData::Instance().Xp());
}

TEST_F(GameManagerTest, RegistrationIdsInOrder) {
    Hole* player = MakeHole(true);
    EXPECT_EQ(0, player->PlayerId());
    std::vector<Hole*> bots;
    for (int i = 0; i < 3; ++i) {
        bots.push_back(MakeHole(false));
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
    gm->UnregisterDynamicallyFallingObject(a);
    EXPECT_FLOAT_EQ(3.0f, gm->NbPointsInMapCurrent());
    gm->RegisterDynamicallyFallingObject(a);  // a return adds to the maximum again
    EXPECT_FLOAT_EQ(13.0f, gm->NbPointsInMapMax());
    EXPECT_FLOAT_EQ(8.0f, gm->NbPointsInMapCurrent());
    EXPECT_NEAR(1.0f - 8.0f / 13.0f, gm->ClearedShare(), 1e-6f);
}

TEST_F(GameManagerTest, LastHoleTestEndsThreeSecondsLater) {
    Hole* player = MakeHole(true);
    Hole* other = MakeHole(false);
    gm->CheckGameEnd();
    rt->RunFrames(240, 1.0f / 60.0f);
    EXPECT_FALSE(gm->HasGameEnded());
    other->SetNetwork_isDead(true);
    gm->CheckGameEnd();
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
    EXPECT_EQ(2, ui->endPosition);
    EXPECT_TRUE(gm->HasGameEnded());
}
