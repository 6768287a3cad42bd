#include <gtest/gtest.h>

#include <algorithm>

#include "common/match_fixture.h"
#include "core/formulas.h"

using testing_support::MatchFixture;

namespace {

// True when `wanted` appears in `log` in this order (other lines may come between).
bool InOrder(const std::vector<std::string>& log, const std::vector<std::string>& wanted) {
    auto it = log.begin();
    for (const std::string& w : wanted) {
        it = std::find(it, log.end(), w);
        if (it == log.end()) {
            return false;
        }
        ++it;
    }
    return true;
}

}  // namespace

TEST(MatchFlow, TimerMatchEndsByItselfAndStoresItsAward) {
    MatchFixture f;
    auto r = f.Run("Timer", 1);
    ASSERT_EQ(0, r.exitCode);
    EXPECT_TRUE(r.report["end"]["screen"].get<bool>());
    // The award is the placing, the score and the kills parts, all of it stored.
    const auto& player = r.report["player"];
    const auto& me = r.report["holes"][0];
    ASSERT_TRUE(me["local"].get<bool>());
    const int place = player["place"];
    EXPECT_EQ(sinkhole::Formulas::ConvertRankToXp(place - 1) +
                  sinkhole::Formulas::ConvertScoreToXp(me["points"]) +
                  sinkhole::Formulas::ConvertKillsToXp(me["kills"]),
              player["xp_awarded"]);
    const auto prefs = f.StoredPrefs();
    EXPECT_EQ(prefs["c"], r.report["profile"]["c"]);
    EXPECT_EQ(player["xp_awarded"], prefs["c"]);
    EXPECT_EQ(1, prefs["TIPS"]);
    EXPECT_EQ(6, r.report["map"]["objects"]);
    std::vector<int> grades(20, 0);
    grades[0] = 6;
    EXPECT_EQ(grades, r.report["map"]["grades"].get<std::vector<int>>());
    EXPECT_EQ(1, r.report["map"]["spawn_points"]);
    EXPECT_EQ(20u, r.report["holes"].size());
    // The small map has no traffic; what was swallowed paid its swallower.
    for (const auto& h : r.report["holes"]) {
        EXPECT_EQ(0, h["traffic_swallowed"]);
        EXPECT_EQ(h["swallowed"].get<int>() > 0, h["points"].get<int>() > 0) << h["name"];
    }
    EXPECT_TRUE(InOrder(
        r.log, {"isLocalPlayer", "RegisterPlayer", "CallCmdRegisterPlayer noServer",
                "CallCmdSetReady4", "RpcGameStart1", "RpcGameStart2",
                "写入CallRpcRemainingTime数据", "CallRpcGameEnd1", "RpcGameEnd", "EndGame"}));
    // The clock announces every whole second from the start down to zero.
    EXPECT_EQ(6, std::count(r.log.begin(), r.log.end(), "写入CallRpcRemainingTime数据"));
}

TEST(MatchFlow, LoadingTipsShowInOrderThenStayAtEleven) {
    MatchFixture f;
    for (int run = 1; run <= 12; ++run) {
        auto r = f.Run("SpeedRun", 7, /*frames=*/1);
        ASSERT_EQ(0, r.exitCode);
        EXPECT_EQ(std::min(run, 11), f.StoredPrefs()["TIPS"]) << "run " << run;
    }
}

TEST(MatchFlow, SameSeedSameReportAndLog) {
    MatchFixture f;
    auto a = f.Run("SpeedRun", 42);
    MatchFixture g;
    auto b = g.Run("SpeedRun", 42);
    EXPECT_EQ(a.report.dump(), b.report.dump());
    EXPECT_EQ(a.log, b.log);
    EXPECT_TRUE(a.report["end"]["screen"].get<bool>());
    EXPECT_TRUE(InOrder(a.log, {"EndGameSpeedRun"}));
}

TEST(MatchFlow, MultiplayerHasNoEndOfItsOwn) {
    MatchFixture f;
    auto r = f.Run("Multiplayer", 3);
    ASSERT_EQ(0, r.exitCode);
    EXPECT_FALSE(r.report["end"]["ended"].get<bool>());
    EXPECT_EQ(1u, r.report["holes"].size()) << "no bots in this mode";
    EXPECT_EQ(0, r.report["player"]["xp_awarded"]);
    // Stopped 120 s of game time after the countdown, well before the runs' hard limit.
    EXPECT_GT(r.report["end"]["game_time"].get<double>(), 120.0);
    EXPECT_LT(r.report["end"]["game_time"].get<double>(), 130.0);
}

// Stored experience at the top of the range stays there instead of wrapping to a negative
// value, with every box worth the most points content may give (more is refused on loading).
TEST(MatchFlow, ExperienceAndPointsSaturateAtTheTopOfTheRange) {
    MatchFixture f;
    f.data.Write("prefs.json", R"({"c": 2147483647})");
    f.SetBoxPoints(10000);
    // Every mode's award goes through one addition; a timed match adds three parts to it.
    auto r = f.Run("Timer", 2);
    ASSERT_EQ(0, r.exitCode);
    EXPECT_EQ(2147483647, f.StoredPrefs()["c"]);
    EXPECT_EQ(0, r.report["player"]["xp_awarded"]);
    EXPECT_EQ(6 * 10000, r.report["map"]["total_available_points"]);
}

// The loading tip is chosen apart from the match: once the tips have all been shown in order,
// the random tip leaves the match as the seed alone makes it.
TEST(MatchFlow, TheRandomTipDoesNotChangeTheMatch) {
    MatchFixture fresh;
    MatchFixture seen;
    seen.data.Write("prefs.json", R"({"TIPS": 11})");
    auto a = fresh.Run("Timer", 9);
    auto b = seen.Run("Timer", 9);
    ASSERT_EQ(0, a.exitCode);
    ASSERT_EQ(0, b.exitCode);
    EXPECT_EQ(a.report["holes"].dump(), b.report["holes"].dump());
    EXPECT_EQ(a.report["player"].dump(), b.report["player"].dump());
    EXPECT_EQ(a.report["end"].dump(), b.report["end"].dump());
}
