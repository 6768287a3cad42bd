#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/match_fixture.h"

using testing_support::MatchFixture;

namespace {

// The shipped rank table's length.
constexpr int kRanks = 13;

// The controller classes a bot of `rank` may get in a timed match with the shipped ranks.
std::set<std::string> TimedClasses(int rank) {
    if (rank < kRanks / 3) {
        return {"EasyBotHole", "AlternateNormalBotHole"};
    }
    return {"AlternateNormalBotHole", "HardBotHole"};
}

}  // namespace

TEST(BotRosterMatch, BothModesHoldTwentyHolesWithRankedSkinnedNamedBots) {
    MatchFixture f;
    for (const char* mode : {"Timer", "BattleRoyale"}) {
        for (unsigned long long seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << mode << " seed " << seed);
            // Past the loading, when the bots have joined.
            auto r = f.Run(mode, seed, /*frames=*/200);
            ASSERT_EQ(0, r.exitCode);
            const auto& holes = r.report["holes"];
            ASSERT_EQ(20u, holes.size());
            const int playerSkin = r.report["profile"]["b"];
            for (int id = 0; id < 20; ++id) {
                const auto& h = holes[static_cast<size_t>(id)];
                EXPECT_EQ(id, h["id"]);
                EXPECT_EQ(id == 0, h["local"].get<bool>());
                const std::string controller = h["controller"];
                if (id == 0) {
                    EXPECT_EQ("", controller);
                    continue;
                }
                EXPECT_NE(playerSkin, h["skin"]);
                const int rank = h["rank"];
                EXPECT_TRUE(rank >= 0 && rank < kRanks) << rank;
                if (std::string(mode) == "BattleRoyale") {
                    EXPECT_EQ("BattleRoyalBotHole", controller);
                } else {
                    EXPECT_TRUE(TimedClasses(rank).count(controller)) << controller << " " << rank;
                }
            }
        }
    }
}

TEST(BotRosterMatch, ATimedMatchWithBotsReplaysExactly) {
    // A few seconds of play after the countdown.
    MatchFixture f;
    auto a = f.Run("Timer", 9, /*frames=*/420);
    MatchFixture g;
    auto b = g.Run("Timer", 9, /*frames=*/420);
    EXPECT_EQ(a.report.dump(), b.report.dump());
    EXPECT_EQ(a.log, b.log);
}
