// Where the match display puts its passing notices, read from headless runs' widget dumps in a
// portrait and a landscape screen: the countdown's figure stays above the player's hole and its
// name (which the camera keeps in the middle of the screen), the first-match hint below them,
// and the time banner clear of the live ranking's rows and of the hole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "common/ui_dump.h"

using testing_support::DumpAt;
using testing_support::Rect;
using testing_support::Shown;
using testing_support::TempDir;

namespace {

struct Screen {
    const char* window;
    float w, h;
};
constexpr Screen kScreens[] = {{"720x1280", 720, 1280}, {"1280x720", 1280, 720}};

constexpr int kCountdownFrame = 250;  // the countdown's last second, seed 1
constexpr int kBannerFrame = 4000;    // the "60 seconds left" banner of a timed match, seed 1

// The band the player's hole and its name fill at the start, as shares of the screen's height
// from the top: measured in both orientations' windows (the name's top at 0.39, the hole's
// foot at 0.55), with a margin.
constexpr float kHoleBandTop = 0.36f;
constexpr float kHoleBandFoot = 0.60f;

std::string Args(const Screen& s) {
    return std::string("--mode Timer --seed 1 --language English --window ") + s.window;
}

}  // namespace

TEST(DisplayLayout, TheCountdownAndTheHintLeaveTheHoleAndItsNameInView) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.window);
        TempDir data;
        const Shown shown = DumpAt(Args(s), kCountdownFrame, data);
        ASSERT_TRUE(shown.Has("UI/countdownObject/countdownText"));
        ASSERT_TRUE(shown.Has("UI/hintPanel"));
        const Rect figure = shown.RectOf("UI/countdownObject/countdownText");
        const Rect hint = shown.RectOf("UI/hintPanel");
        EXPECT_LE(figure.y + figure.h, kHoleBandTop * s.h) << "the figure reaches the hole's name";
        EXPECT_GE(figure.y, 0.0f);
        EXPECT_GE(hint.y, kHoleBandFoot * s.h) << "the hint reaches the hole";
        EXPECT_LE(hint.y + hint.h, s.h);
        EXPECT_FALSE(figure.Overlaps(hint));
    }
}

TEST(DisplayLayout, TheTimeBannerLeavesTheRankingAndTheHoleInView) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.window);
        TempDir data;
        const Shown shown = DumpAt(Args(s), kBannerFrame, data);
        ASSERT_EQ("60" + std::string(" seconds left"),
                  shown.TextOf("UI/remainingTime/normalObject/normalText"));
        const Rect banner = shown.RectOf("UI/remainingTime/normalObject");
        EXPECT_LE(banner.y + banner.h, kHoleBandTop * s.h) << "the banner reaches the hole's name";
        int rows = 0;
        for (const auto& [path, w] : shown.widgets) {
            if (path.find("/rankingElements/") == std::string::npos || !w.contains("rect")) {
                continue;
            }
            ++rows;
            EXPECT_FALSE(banner.Overlaps(shown.RectOf(path))) << path;
        }
        EXPECT_GE(rows, 10) << "five rows shown, each with its background and text";
    }
}
