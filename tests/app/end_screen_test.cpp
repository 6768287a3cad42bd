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

}  // namespace

// A whole last-hole-standing match in Chinese, headless: the run stays until the end screen is
// up and done animating, and the widgets at exit show the report's result.
TEST(EndScreen, HeadlessBattleRoyaleShowsTheReportsResult) {
    TempDir dir;
    const std::string report = dir.str() + "/r.json";
    const std::string dump = dir.str() + "/ui.json";
    const std::string cmd = std::string(SINKHOLE_BINARY) +
                            " --headless --mode BattleRoyale --seed 1 --autopilot --language "
                            "Chinese --data-dir " +
                            dir.str() + " --report " + report + " --ui-dump " + dump +
                            " >/dev/null 2>&1";
    ASSERT_EQ(0, std::system(cmd.c_str()));
    const nlohmann::json r = ReadJson(report);
    const nlohmann::json ui = ReadJson(dump);
    ASSERT_FALSE(r.is_discarded());
    ASSERT_FALSE(ui.is_discarded());
    std::map<std::string, nlohmann::json> shown;
    for (const auto& w : ui["widgets"]) {
        const std::string path = w["path"];
        shown[path.substr(path.rfind('/') + 1)] = w;
    }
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
}
