#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "common/temp_dir.h"

using testing_support::TempDir;

namespace {

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// A whole headless match with `args`: its report, and the widgets on screen at exit by name.
// A false finding of clang-tidy 14 on the implicit members of a type holding an nlohmann::json.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct EndOfMatch {
    nlohmann::json report;
    std::map<std::string, nlohmann::json> shown;
};

EndOfMatch Play(const std::string& args) {
    TempDir dir;
    const std::string report = dir.str() + "/r.json";
    const std::string dump = dir.str() + "/ui.json";
    const std::string cmd = std::string(SINKHOLE_BINARY) + " --headless " + args + " --data-dir " +
                            dir.str() + " --report " + report + " --ui-dump " + dump +
                            " >/dev/null 2>&1";
    EndOfMatch out;
    if (std::system(cmd.c_str()) != 0) {
        return out;
    }
    out.report = ReadJson(report);
    const nlohmann::json ui = ReadJson(dump);
    if (ui.is_discarded()) {
        return out;
    }
    for (const auto& w : ui["widgets"]) {
        const std::string path = w["path"];
        out.shown[path.substr(path.rfind('/') + 1)] = w;
    }
    return out;
}

}  // namespace

// A whole last-hole-standing match in Chinese, headless: the run stays until the end screen is
// up and done animating, and the widgets at exit show the report's result.
TEST(EndScreen, HeadlessBattleRoyaleShowsTheReportsResult) {
    // Named, not bound: the lambdas below capture them.
    EndOfMatch match = Play("--mode BattleRoyale --seed 1 --autopilot --language Chinese");
    const nlohmann::json& r = match.report;
    std::map<std::string, nlohmann::json>& shown = match.shown;
    ASSERT_TRUE(r.is_object());
    ASSERT_TRUE(shown.count("gameOverBRObject")) << "the mode's end screen is up";
    EXPECT_FALSE(shown.count("inMatchObject"));
    const int place = r["player"]["place"];
    EXPECT_EQ("第 " + std::to_string(place) + " 名", shown["textPosition"]["text"]);
    EXPECT_EQ(std::to_string(r["player"]["xp_awarded"].get<int>()), shown["textReward"]["text"]);
    // Slid in: the placing block is back in the middle of its panel.
    auto centre = [&](const char* name) {
        const auto& rect = shown[name]["rect"];
        return rect[0].get<double>() + rect[2].get<double>() / 2.0;
    };
    EXPECT_NEAR(centre("gameOverBRPanel"), centre("positionRectTransform"), 0.5);
    const char* colours[] = {"FCE864", "E1EDE6", "EEA66A", "CBCBCB"};
    EXPECT_EQ(colours[std::min(place, 4) - 1], shown["textPosition"]["runs"][0]["color"]);
    EXPECT_EQ(place == 1 ? "胜利！" : "你被吃掉了！", shown["textBRTitle"]["text"]);
    EXPECT_EQ("继续", shown["continueBRButtonWord"]["text"]);
    EXPECT_FALSE(shown.count("dangerText")) << "the end message goes once the panel is up";
}

// A timed match in which the player does not move ends in last place: below the top ten the
// player still finds a line of their own, and the experience the match grants beside it.
TEST(EndScreen, TheLastPlaceHasItsOwnLineAndItsExperience) {
    auto [r, shown] = Play("--mode Timer --seed 1");
    ASSERT_TRUE(r.is_object());
    ASSERT_EQ(20, r["player"]["place"]);
    ASSERT_TRUE(shown.count("finalRankRow9"));
    ASSERT_TRUE(shown.count("finalRankOwnRow"));
    EXPECT_EQ("20", shown["finalRankOwnRowPlace"]["text"]);
    EXPECT_EQ("Player", shown["finalRankOwnRowName"]["text"]);
    EXPECT_TRUE(shown.count("finalRankOwnRowBar")) << "marked as the player's";
    const auto& above = shown["finalRankRow9"]["rect"];
    EXPECT_GE(shown["finalRankOwnRow"]["rect"][1].get<double>(),
              above[1].get<double>() + above[3].get<double>())
        << "below the tenth line";
    EXPECT_EQ("Place: 20th", shown["alternateGameOverPlayerRankText"]["text"]);
    EXPECT_EQ("Score: 0 point", shown["alternateGameOverPlayerScoreText"]["text"]);
    EXPECT_EQ(std::to_string(r["player"]["xp_awarded"].get<int>()),
              shown["alternateGameOverTotalText"]["text"]);
    EXPECT_EQ("Claim", shown["takeButtonWord"]["text"]);
    EXPECT_EQ("No thanks", shown["refuseButtonWord"]["text"]);
    EXPECT_FALSE(shown.count("dangerText")) << "the end message goes once the panel is up";
    // The lines of the panel, top to bottom, each clear of the next: the experience total once
    // sat half under the offer's buttons.
    const char* lines[] = {"finalRankOwnRow",
                           "alternateGameOverPlayerRankText",
                           "alternateGameOverPlayerScoreText",
                           "alternateGameOverPlayerKillsText",
                           "gameOverTotalLabel",
                           "takeButton"};
    for (size_t i = 1; i < std::size(lines); ++i) {
        ASSERT_TRUE(shown.count(lines[i])) << lines[i];
        const auto& upper = shown[lines[i - 1]]["rect"];
        EXPECT_LE(upper[1].get<double>() + upper[3].get<double>(),
                  shown[lines[i]]["rect"][1].get<double>())
            << lines[i - 1] << " runs into " << lines[i];
    }
}
