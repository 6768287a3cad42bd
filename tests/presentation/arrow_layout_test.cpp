// The tidied arrows' layout on crowded edges: every arrow is counted once, each shown one keeps
// its name whole inside the screen and off the display's boxes, no two shown names touch, and an
// arrow with room stays where it asked to be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/arrow_layout.h"

using namespace sinkhole::arrow_layout;
using engine::Vector2;

namespace {

struct Screen {
    const char* name;
    Vector2 size;  // pixels
    float unit;    // pixels per canvas unit
    std::vector<Box> boxes;
};

// The match display's boxes as a timed match lays them out (pixels, y up): the kills and the
// clock down the top left, the live ranking's six rows down the top right.
Screen Laid(const char* name, float w, float h) {
    const float u = 720.0f / 540.0f;  // the canvas matches half by width, half by height
    return {name,
            {w, h},
            u,
            {{12 * u, h - 52 * u, 192 * u, h - 16 * u},
             {12 * u, h - 98 * u, 132 * u, h - 58 * u},
             {w - 308 * u, h - 198 * u, w - 8 * u, h - 16 * u}}};
}
Screen Portrait() {
    return Laid("portrait 720x1280", 720, 1280);
}
Screen Landscape() {
    return Laid("landscape 1280x720", 1280, 720);
}

Arrow Named(Vector2 wanted, const std::string& name, float unit) {
    const float half = LabelEms(name) * 14.0f * unit * 0.5f;
    const float group = LabelEms(name + " +19") * 14.0f * unit * 0.5f;
    return {wanted, half, group};
}

// Where the display's arrows ask to be: the viewport point clamped 5 % in from each edge.
Vector2 Edge(const Screen& s, float vx, float vy) {
    return {s.size.x * vx, s.size.y * vy};
}

struct Crowd {
    const char* what;
    std::vector<std::pair<Vector2, const char*>> arrows;  // viewport points, names
    size_t spread = 0;  // at least this many shown with their own names, in either screen
};

std::vector<Crowd> Crowds() {
    const char* names[] = {"FerretFury", "Siavash", "Maximiliano", "Beatriz",   "Lautaro",
                           "Jonel",      "Mareike", "Tolga",       "Francesca", "Rhea",
                           "Roxana",     "Walid",   "Tadhg",       "Eoin",      "小明",
                           "王小红",     "Fuzzy",   "Meabh",       "Player"};
    Crowd bottomCorners{"ten in the two bottom corners", {}, 6};
    for (int i = 0; i < 10; ++i) {
        bottomCorners.arrows.push_back({{i % 2 ? 0.95f : 0.05f, 0.05f}, names[i]});
    }
    Crowd topCorners{"six where the kills and the ranking are", {}, 6};
    for (int i = 0; i < 6; ++i) {
        topCorners.arrows.push_back({{i % 2 ? 0.93f : 0.06f, 0.95f - 0.01f * i}, names[i + 3]});
    }
    Crowd rightEdge{"long names at the right edge", {}, 3};
    for (size_t i = 0; i < 5; ++i) {
        rightEdge.arrows.push_back({{0.95f, 0.3f + 0.02f * static_cast<float>(i)}, names[i * 2]});
    }
    Crowd all{"nineteen all round", {}, 12};
    for (int i = 0; i < 19; ++i) {
        const float t = static_cast<float>(i) / 19.0f;
        const Vector2 vp = i % 4 == 0   ? Vector2{0.05f, t}
                           : i % 4 == 1 ? Vector2{0.95f, 1.0f - t}
                           : i % 4 == 2 ? Vector2{t, 0.05f}
                                        : Vector2{0.05f, 0.05f};
        all.arrows.push_back(
            {{std::clamp(vp.x, 0.05f, 0.95f), std::clamp(vp.y, 0.05f, 0.95f)}, names[i]});
    }
    Crowd same{"nineteen on one spot", {}, 3};
    for (int i = 0; i < 19; ++i) {
        same.arrows.push_back({{0.05f, 0.4f}, names[i]});
    }
    return {bottomCorners, topCorners, rightEdge, all, same};
}

}  // namespace

TEST(ArrowLayout, CrowdedEdgesKeepEveryArrowReadableAndCounted) {
    for (const Screen& screen : {Portrait(), Landscape()}) {
        const Box whole{0, 0, screen.size.x, screen.size.y};
        for (const Crowd& crowd : Crowds()) {
            SCOPED_TRACE(std::string(screen.name) + ", " + crowd.what);
            std::vector<Arrow> arrows;
            for (const auto& [vp, name] : crowd.arrows) {
                arrows.push_back(Named(Edge(screen, vp.x, vp.y), name, screen.unit));
            }
            const std::vector<Placement> placed =
                LayOut(arrows, screen.size, screen.unit, screen.boxes);
            ASSERT_EQ(arrows.size(), placed.size());
            int counted = 0;
            size_t alone = 0;
            std::vector<Box> names;
            for (size_t i = 0; i < placed.size(); ++i) {
                counted += placed[i].count;
                alone += placed[i].count == 1 ? 1 : 0;
                if (placed[i].count == 0) {
                    continue;
                }
                const float half =
                    placed[i].count > 1 ? arrows[i].groupHalfWidth : arrows[i].halfWidth;
                const Box space = Footprint(placed[i].at, half, screen.unit);
                EXPECT_TRUE(space.Inside(whole)) << crowd.arrows[i].second << " leaves the screen";
                for (const Box& b : screen.boxes) {
                    EXPECT_FALSE(space.Overlaps(b)) << crowd.arrows[i].second << " covers a box";
                }
                const Box name = NameBox(placed[i].at, half, screen.unit);
                for (const Box& other : names) {
                    EXPECT_FALSE(name.Overlaps(other))
                        << crowd.arrows[i].second << " touches another";
                }
                names.push_back(name);
            }
            EXPECT_EQ(static_cast<int>(arrows.size()), counted) << "every arrow counted once";
            EXPECT_GE(alone, crowd.spread) << "a crowd spreads along the edge before it groups";
        }
    }
}

TEST(ArrowLayout, AnArrowWithRoomStaysWhereItAsked) {
    const Screen s = Portrait();
    const std::vector<Arrow> one = {Named(Edge(s, 0.95f, 0.5f), "Tolga", s.unit),
                                    Named(Edge(s, 0.5f, 0.05f), "Rhea", s.unit)};
    const std::vector<Placement> placed = LayOut(one, s.size, s.unit, s.boxes);
    const float reach = kReach * s.unit;
    EXPECT_NEAR(s.size.x - reach, placed[0].at.x, 0.5f);
    EXPECT_NEAR(s.size.y * 0.5f, placed[0].at.y, 0.5f);
    EXPECT_NEAR(s.size.x * 0.5f, placed[1].at.x, 0.5f);
    EXPECT_NEAR(reach, placed[1].at.y, 0.5f);
    EXPECT_EQ(1, placed[0].count);
    EXPECT_EQ(1, placed[1].count);
}
