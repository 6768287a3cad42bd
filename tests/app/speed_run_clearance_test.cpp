#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "common/run_game.h"
#include "common/temp_dir.h"

using testing_support::ReadAll;
using testing_support::RunGame;
using testing_support::TempDir;

namespace {

class SpeedRunClearance : public ::testing::TestWithParam<int> {};

// A whole clearance run on the town, steered by the autopilot: the run lasts until its clock or
// an empty map, long enough to clear half of the town, and ends through the clearance end, whose
// share is the stored best and whose screen is the one shown.
TEST_P(SpeedRunClearance, TheAutopilotClearsHalfTheTownBeforeTheRunEnds) {
    TempDir dir;
    const std::string report = dir.str() + "/r.json";
    const std::string dump = dir.str() + "/ui.json";
    const std::string log = dir.str() + "/log.txt";
    std::string err;
    ASSERT_EQ(0, RunGame("--headless --autopilot --mode SpeedRun --seed " +
                             std::to_string(GetParam()) + " --data-dir " + dir.str() +
                             " --report " + report + " --ui-dump " + dump + " --log " + log,
                         &err))
        << err;
    const auto r = nlohmann::json::parse(ReadAll(report), nullptr, false);
    const auto ui = nlohmann::json::parse(ReadAll(dump), nullptr, false);
    ASSERT_TRUE(r.is_object());
    ASSERT_TRUE(ui.is_object());

    const std::string lines = ReadAll(log);
    EXPECT_NE(std::string::npos, lines.find("EndGameSpeedRun"));
    EXPECT_EQ(std::string::npos, lines.find("EndGameBattleRoyale"));
    const auto& player = r["player"];
    const double cleared = player["cleared"];
    EXPECT_FALSE(player["draw"].get<bool>());
    EXPECT_GE(cleared, 0.5);
    // The run's clock is its length after the countdown, unless the map ran out first.
    EXPECT_TRUE(cleared >= 1.0 || r["end"]["game_time"].get<double>() >= 720.0)
        << r["end"]["game_time"];
    EXPECT_DOUBLE_EQ(std::floor(static_cast<float>(cleared) * 10000.0f) / 100.0f,
                     r["profile"]["d"].get<double>());

    std::map<std::string, nlohmann::json> shown;
    for (const auto& w : ui["widgets"]) {
        const std::string path = w["path"];
        shown[path.substr(path.rfind('/') + 1)] = w["rect"];
    }
    EXPECT_TRUE(shown.count("gameOverSpeedRun")) << "the clearance end screen is up";
    EXPECT_FALSE(shown.count("gameOverBRObject"));
    EXPECT_FALSE(shown.count("inMatchObject")) << "the match's readouts go behind the panel";
    // The bar's markers, and the labels on each side of it, stand apart.
    const auto apart = [&](const std::string& a, const std::string& b) {
        const auto &p = shown[a], &q = shown[b];
        return p[0].get<double>() + p[2].get<double>() <= q[0].get<double>() ||
               p[1].get<double>() + p[3].get<double>() <= q[1].get<double>() ||
               q[1].get<double>() + q[3].get<double>() <= p[1].get<double>();
    };
    for (int i = 0; i + 1 < 8; ++i) {
        const std::string m = "toScaleObject" + std::to_string(i);
        const std::string next = "toScaleObject" + std::to_string(i + 1);
        ASSERT_TRUE(shown.count(m + "Dot")) << m;
        EXPECT_TRUE(apart(m + "Dot", next + "Dot")) << m;
        if (i + 2 < 8) {
            EXPECT_TRUE(apart(m + "Label", "toScaleObject" + std::to_string(i + 2) + "Label")) << m;
        }
    }
}

// In seed 16 the hole grows while pressed against the east wall and so overlaps it, and a hole
// over a wall slides along it under any slanted push away.
INSTANTIATE_TEST_SUITE_P(Seeds, SpeedRunClearance, ::testing::Values(1, 2, 3, 4, 5, 16));

}  // namespace
