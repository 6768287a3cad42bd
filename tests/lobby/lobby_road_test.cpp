#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/match_fixture.h"

using testing_support::MatchFixture;

namespace {

size_t IndexOf(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<size_t>(std::find(log.begin(), log.end(), line) - log.begin());
}

}  // namespace

// A headless run takes the player's road: the lobby starts and builds its skin strip, the play
// button asks for the match, and only then does the player's hole join it.
TEST(LobbyRoad, TheLobbyComesBeforeTheMatch) {
    MatchFixture f;
    auto r = f.Run("", 1, /*frames=*/5);
    ASSERT_EQ(0, r.exitCode);
    const size_t registered = IndexOf(r.log, "RegisterPlayer");
    ASSERT_LT(registered, r.log.size());
    EXPECT_LT(IndexOf(r.log, "GameState 1"), IndexOf(r.log, "皮肤数量：20"));
    EXPECT_LT(IndexOf(r.log, "皮肤数量：20"), IndexOf(r.log, "GameState 2"));
    EXPECT_LT(IndexOf(r.log, "GameState 2"), registered);
    EXPECT_EQ("BattleRoyale", r.report["mode"]) << "the play button's mode with no switch set";
}

// Three matches in one process, lobby to lobby: each is stored before the next, and the run
// ends back in the lobby.
TEST(LobbyRoad, RoundsPlayMatchesLobbyToLobby) {
    MatchFixture f;
    auto r = f.Run("Timer", 4, /*frames=*/-1, /*rounds=*/3);
    ASSERT_EQ(0, r.exitCode);
    EXPECT_EQ(3, std::count(r.log.begin(), r.log.end(), "GameState 2"));
    EXPECT_EQ(4, std::count(r.log.begin(), r.log.end(), "GameState 1"));
    EXPECT_EQ(3, std::count(r.log.begin(), r.log.end(), "返回大厅"));
    EXPECT_EQ("Timer", r.report["mode"]);
    const auto prefs = f.StoredPrefs();
    EXPECT_EQ(3, prefs["TIPS"]) << "one loading tip per match";
    EXPECT_EQ(prefs["c"], r.report["profile"]["c"]);
    EXPECT_GT(prefs["c"].get<int>(), r.report["player"]["xp_awarded"].get<int>())
        << "the earlier matches' experience is kept";
}

// The player's own hole goes into the match under the profile's name, a new player's default
// included, so the rankings and the arrows never show it nameless.
TEST(LobbyRoad, ThePlayersHoleCarriesTheProfilesName) {
    const struct {
        const char* prefs;
        const char* name;
    } cases[] = {{"{}", "Player"}, {R"({"a": "Ann"})", "Ann"}};
    for (const auto& c : cases) {
        MatchFixture f;
        f.data.Write("prefs.json", c.prefs);
        auto r = f.Run("Timer", 1, /*frames=*/5);
        ASSERT_EQ(0, r.exitCode);
        const auto& holes = r.report["holes"];
        const auto local = std::find_if(holes.begin(), holes.end(),
                                        [](const auto& h) { return h["local"] == true; });
        ASSERT_NE(holes.end(), local) << c.prefs;
        EXPECT_EQ(c.name, (*local)["name"]) << c.prefs;
    }
}
