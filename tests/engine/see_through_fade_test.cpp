#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/see_through_fade.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSeeThrough = 0.2f;  // the alpha an object asks to be seen through at

// A sight line's verdicts, one a frame: '#' the object hides the view, '.' it does not.
std::vector<engine::SeeThroughFades::Look> Play(engine::SeeThroughFades& fades, const int& key,
                                                const std::string& frames) {
    std::vector<engine::SeeThroughFades::Look> looks;
    for (const char f : frames) {
        fades.BeginFrame(kFrame);
        const bool wanted = f == '#';
        // The object wears the see-through colour only while asked; its own is solid.
        looks.push_back(fades.Visit(&key, wanted, wanted ? kSeeThrough : 1.0f));
        fades.EndFrame();
    }
    return looks;
}

}  // namespace

// An object at the edge of the sight line is hit one frame and missed the next: once it has
// started to clear it keeps clearing, and never goes back towards solid in between.
TEST(SeeThroughFade, ASightLineThatComesAndGoesDoesNotMakeTheObjectBlink) {
    const std::string patterns[] = {
        "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.", "#..#..#..#..#..#..#..#..#..#..#..#",
        "##....##....##.....#######........##",
        "#...............................#",  // a miss a little over half a second long
    };
    for (const std::string& p : patterns) {
        SCOPED_TRACE(p);
        engine::SeeThroughFades fades;
        const int key = 0;
        const auto looks = Play(fades, key, p);
        for (size_t i = 1; i < looks.size(); ++i) {
            ASSERT_TRUE(looks[i].seeThrough) << "frame " << i;
            EXPECT_LE(looks[i].alpha, looks[i - 1].alpha) << "frame " << i;
        }
    }
}

TEST(SeeThroughFade, ClearsQuicklyAndTurnsSolidAgainAfterAHold) {
    engine::SeeThroughFades fades;
    const int key = 0;
    // Fully see-through within the fade-in time.
    const int in = static_cast<int>(engine::SeeThroughFade::kFadeIn / kFrame) + 1;
    auto looks = Play(fades, key, std::string(static_cast<size_t>(in), '#'));
    EXPECT_GT(looks.front().alpha, kSeeThrough);
    EXPECT_FLOAT_EQ(kSeeThrough, looks.back().alpha);

    // Held at the alpha it asked for, though its colour is solid again, then eased back.
    const int hold = static_cast<int>(engine::SeeThroughFade::kHold / kFrame) - 1;
    const int out = static_cast<int>(engine::SeeThroughFade::kFadeOut / kFrame) + 2;
    looks = Play(fades, key, std::string(static_cast<size_t>(hold + out), '.'));
    EXPECT_FLOAT_EQ(kSeeThrough, looks[static_cast<size_t>(hold - 1)].alpha);
    EXPECT_GT(looks[static_cast<size_t>(hold + out / 2)].alpha, kSeeThrough);
    EXPECT_FALSE(looks.back().seeThrough);
    EXPECT_TRUE(fades.empty());
}

TEST(SeeThroughFade, AnObjectNoLongerDrawnIsForgotten) {
    engine::SeeThroughFades fades;
    const int gone = 0;
    const int other = 1;
    Play(fades, gone, "##");
    ASSERT_FALSE(fades.empty());
    // A frame in which only another, solid object is drawn.
    fades.BeginFrame(kFrame);
    EXPECT_FALSE(fades.Visit(&other, false, 1.0f).seeThrough);
    fades.EndFrame();
    EXPECT_TRUE(fades.empty());
}
