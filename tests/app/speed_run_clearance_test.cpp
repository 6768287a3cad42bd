#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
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

    std::set<std::string> shown;
    for (const auto& w : ui["widgets"]) {
        const std::string path = w["path"];
        shown.insert(path.substr(path.rfind('/') + 1));
    }
    EXPECT_TRUE(shown.count("gameOverSpeedRun")) << "the clearance end screen is up";
    EXPECT_FALSE(shown.count("gameOverBRObject"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpeedRunClearance, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
