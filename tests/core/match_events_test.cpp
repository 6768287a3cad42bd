#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/game_world.h"
#include "common/match_event_log.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/match_events.h"
#include "records/hole_lobby_manager.h"

using namespace sinkhole;
using Lines = std::vector<std::string>;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A timed match over an empty map with nothing that shows it: a controller and holes from the
// game's template, heard only through the match's events.
struct MatchEventsTest : ::testing::Test, testing_support::GameWorld {
    testing_support::MatchEventLog events;
    GameManager* gm = nullptr;

    void SetUp() override {
        HoleLobbyManager::Instance().SetCurrentGameMode(GameMode::Timer);
        gm = Add<GameManager>("GameManager");
    }
    // The player's hole carries the profile's name ("Player"), a bot is called "Bot".
    Hole* MakeNamedHole(bool local, engine::Vector3 pos, int size) {
        Hole* h = MakeSizedHole(local, pos, size);
        if (!local) {
            h->SetPlayerName("Bot");
        }
        return h;
    }
    // The map has loaded, the openings' scale animations have settled, the countdown is over.
    void Go() {
        rt->RunFrames(150, kDt);
        gm->OnCountdownComplete();
        events.Clear();
    }
};

}  // namespace

TEST_F(MatchEventsTest, ALevelUpAndAKillAreToldInTheOrderTheyHappen) {
    Hole* player = MakeNamedHole(true, {0, 0, 0}, 5);
    player->CmdAddXp(player->XpRequired() - 1);  // one short of level 6
    Hole* bot = MakeNamedHole(false, {2, 0, 0}, 2);
    Go();

    rt->RunFrames(30, kDt);  // the level-5 opening holds the level-2 one: eaten at once
    ASSERT_TRUE(bot->IsDead());
    // Growing by experience takes the new level before it is announced, so no LevelUp comes.
    EXPECT_EQ(
        (Lines{"HoleDied Bot", "PointsChanged", "HoleResized Player 6", "PlayerKilled 1 +10"}),
        events.lines);
    EXPECT_EQ(6, player->Size());
    events.Clear();

    // Five seconds later the bot is back as it was, where it was: inside the player's opening.
    rt->RunFrames(5 * 60 + 10, kDt);
    EXPECT_EQ((Lines{"HoleRespawned Bot", "HoleResized Bot 2", "HoleDied Bot", "PointsChanged",
                     "PlayerKilled 2 +10"}),
              events.lines);
}

TEST_F(MatchEventsTest, ThePlayersStartDeathAndRespawnAreTold) {
    Hole* player = MakeNamedHole(true, {0, 0, 0}, 3);
    EXPECT_EQ(
        (Lines{"MatchOpened", "LoadingTip", "LoadingProgress 0", "PlayerHoleStarting",
               "PointsChanged", "HoleJoined Player", "KillCountSet 0", "HoleStarted Player",
               "PlayerAlive", "HoleResized Player 1", "LevelUp Player", "HoleResized Player 3"}),
        events.lines);
    Hole* bot = MakeNamedHole(false, {40, 0, 0}, 8);
    Go();

    player->AddPoints(12);
    player->SetEatenBy(*bot);
    EXPECT_EQ((Lines{"PointsChanged", "PlayerScored 12", "HoleDied Player", "PlayerEaten by Bot",
                     "PointsChanged"}),
              events.lines);
    events.Clear();
    rt->RunFrames(5 * 60 + 10, kDt);
    EXPECT_EQ((Lines{"HoleRespawned Player", "PlayerAlive", "HoleResized Player 3"}), events.lines);
}

// The feed's own promises: listeners by role whatever order they came in, a listener that
// leaves while an event is being sent hears nothing more, an event sent from a listener reaches
// every listener before the rest of the first one, and a subscription may outlive its feed.
TEST(MatchEventsFeed, RolesLeavingNestingAndLifetime) {
    using Role = MatchEvents::Role;
    auto feed = std::make_unique<MatchEvents>();
    Lines heard;
    const auto named = [&heard](std::string name) {
        return [&heard, name](const MatchEvent& e) {
            heard.push_back(name +
                            (std::holds_alternative<match_event::PlayerAlive>(e) ? "+" : ""));
        };
    };
    MatchEvents::Subscription display = feed->Subscribe(Role::Display, named("display"));
    MatchEvents::Subscription camera;
    MatchEvents::Subscription feedback = feed->Subscribe(Role::Feedback, [&](const MatchEvent& e) {
        heard.push_back("feedback");
        if (std::holds_alternative<match_event::PointsChanged>(e)) {
            camera.Reset();  // leaves before its turn in this very delivery
            feed->Deliver(match_event::PlayerAlive{});
        }
    });
    camera = feed->Subscribe(Role::Camera, named("camera"));
    MatchEvents::Subscription display2 = feed->Subscribe(Role::Display, named("display2"));

    feed->Deliver(match_event::MatchStarted{});
    EXPECT_EQ((Lines{"feedback", "camera", "display", "display2"}), heard);
    heard.clear();
    feed->Deliver(match_event::PointsChanged{});
    EXPECT_EQ((Lines{"feedback", "feedback", "display+", "display2+", "display", "display2"}),
              heard);
    heard.clear();
    display = {};
    feed->Deliver(match_event::MatchStarted{});
    EXPECT_EQ((Lines{"feedback", "display2"}), heard);
    feed.reset();
    display2.Reset();  // its feed is gone: nothing to leave
}
