#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/components.h"
#include "app/lobby_road.h"
#include "common/game_runtime.h"
#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "lobby/hole_lobby_screen.h"
#include "lobby/lobby_movables.h"
#include "lobby/lobby_seats.h"
#include "presentation/ui_rewarded_video.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"
#include "records/localized_text.h"

using sinkhole::HoleLobbyPlayer;
using sinkhole::UILobbyLocalPlayer;
using sinkhole::UILobbyPlayerList;

namespace {

// The game's own lobby scene, loaded as the road loads it.
struct LobbySceneTest : ::testing::Test {
    testing_support::TempDir data;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();

    void SetUp() override { rt = testing_support::MakeGameRuntime(data.str(), log); }
    void Enter() {
        ASSERT_TRUE(sinkhole::EnterLobby(*rt));
        rt->RunFrames(3, 1.0f / 60);
    }
};

}  // namespace

TEST_F(LobbySceneTest, TheLobbySeatsThisDevicesPlayerWithSixSeatsFree) {
    Enter();
    UILobbyPlayerList* list = UILobbyPlayerList::Instance();
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(1, list->GetPlayerCount());
    EXPECT_EQ(sinkhole::TFormat("TXT_LOBBY_FREE_SEATS", 6), list->remainingSlots->text);
    auto* row = rt->FindObjectOfType<UILobbyLocalPlayer>();
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(sinkhole::LocalizationManager::GetTranslation("TXT_MULTI_READY"),
              row->readyText->text);
    EXPECT_EQ(row->readyTopColor, row->topReadyImage->color);
    EXPECT_NE(nullptr, rt->Find("LocalLobbyPlayer"));

    row->readyButton->Click();
    EXPECT_EQ("装备好了", log->lines.back());
    EXPECT_EQ(sinkhole::LocalizationManager::GetTranslation("TXT_MULTI_READY"),
              row->readyText->text)
        << "the button changes nothing";
    EXPECT_NE(nullptr, rt->FindObjectOfType<sinkhole::LobbyMovables>());
    // Nothing standing in the lobby is in the physics world: whatever was once in it shapes
    // how the match's bodies are paired and so how they move.
    EXPECT_TRUE(rt->FindObjectsOfType<engine::Collider>().empty());
}

// The lobby player outlives its lobby; coming back to the lobby must not pile them up, one
// more for every visit.
TEST_F(LobbySceneTest, ComingBackToTheLobbyKeepsOneLobbyPlayer) {
    Enter();
    Enter();
    Enter();
    EXPECT_EQ(1u, rt->FindObjectsOfType<HoleLobbyPlayer>(true).size());
    ASSERT_NE(nullptr, UILobbyPlayerList::Instance());
    EXPECT_EQ(1, UILobbyPlayerList::Instance()->GetPlayerCount());
    EXPECT_EQ(sinkhole::TFormat("TXT_LOBBY_FREE_SEATS", 6),
              UILobbyPlayerList::Instance()->remainingSlots->text);
}

// The lobby start turns multi-touch off, and a seat taken later comes on top of the list.
TEST_F(LobbySceneTest, TheLobbyTurnsMultiTouchOffAndSeatsNewPlayersOnTop) {
    ASSERT_TRUE(rt->Service<engine::Device>().multiTouchEnabled);
    Enter();
    EXPECT_FALSE(rt->Service<engine::Device>().multiTouchEnabled);
    UILobbyPlayerList* list = UILobbyPlayerList::Instance();
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, list->rows.Get());
    const engine::Transform* first = list->rows->GetChild(0);
    sinkhole::UILobbyPlayer* added = list->AddPlayer(nullptr);
    ASSERT_NE(nullptr, added);
    ASSERT_EQ(2, list->rows->childCount());
    EXPECT_EQ(&added->transform(), list->rows->GetChild(0));
    EXPECT_EQ(first, list->rows->GetChild(1));
}

// Every third match's press of PLAY in a timed lobby offers a bigger start: the offer pops up
// (the panel grows from nothing as the backdrop fades in) and its buttons take presses only once
// it is fully up.
TEST_F(LobbySceneTest, TheBiggerStartOfferPopsUpThroughItsAnimation) {
    sinkhole::LobbyVisits& visits = rt->Service<sinkhole::LobbyVisits>();
    visits.xpShown = 0;
    visits.gamesPlayed = 2;  // this visit is the third after a match
    Enter();
    sinkhole::HoleLobbyManager& record = sinkhole::HoleLobbyManager::Instance();
    record.SetEnableRVBigger(true);
    record.SetDefaultMode(sinkhole::HoleLobbyManager::GameMode::Timer);
    auto* offer = rt->FindObjectOfType<sinkhole::UIRewardedVideo>();
    ASSERT_NE(nullptr, offer);
    ASSERT_FALSE(offer->rvObject->activeSelf());
    const float backdrop = offer->fadeImage->color.a;

    engine::Button* play = nullptr;
    for (engine::Button* b : rt->FindObjectsOfType<engine::Button>()) {
        if (b->onClickAction == "CALLBACK_BUTTON_OnStartSoloGame") {
            play = b;
        }
    }
    ASSERT_NE(nullptr, play);
    play->Click();
    rt->RunFrames(6, 1.0f / 60);
    EXPECT_TRUE(offer->rvObject->activeSelf());
    const float scale = offer->rvPopup->transform().localScale().x;
    EXPECT_GT(scale, 0.0f);
    EXPECT_LT(scale, 1.0f);
    EXPECT_GT(offer->fadeImage->color.a, 0.0f);
    EXPECT_LT(offer->fadeImage->color.a, backdrop);
    EXPECT_FALSE(offer->yesButton->interactable);
    EXPECT_FALSE(offer->noButton->interactable);
    EXPECT_FALSE(record.StartLocked()) << "the offer stands before the match";

    rt->RunFrames(20, 1.0f / 60);
    EXPECT_FLOAT_EQ(1.0f, offer->rvPopup->transform().localScale().x);
    EXPECT_FLOAT_EQ(backdrop, offer->fadeImage->color.a);
    EXPECT_TRUE(offer->yesButton->interactable);
    EXPECT_TRUE(offer->noButton->interactable);
}
