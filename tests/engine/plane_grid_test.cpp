// The grid that files resting bodies by the ground cells they cover: items must be found
// wherever they were filed, also after the grid grew to take in items farther out, and gone
// once removed.
#include <algorithm>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/plane_grid.h"

using engine::PlaneGrid;

namespace {

std::vector<int> In(const PlaneGrid<int>& g, PlaneGrid<int>::Range r) {
    std::vector<int> out;
    g.ForEachIn(r, [&](int i) { out.push_back(i); });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

TEST(PlaneGridTest, ItemsStayFoundAsTheGridGrowsAndLeaveWhenRemoved) {
    PlaneGrid<int> g(8.0f);
    // Boxes in world units: one at the centre over four cells, then two far out on either
    // side, which make the grid grow twice.
    const auto a = g.Cover(-1, -1, 1, 1);
    const auto b = g.Cover(300, -250, 302, -248);
    const auto c = g.Cover(-400, 500, -399, 501);
    EXPECT_EQ(4, a.Cells());
    ASSERT_TRUE(g.Insert(1, a));
    ASSERT_TRUE(g.Insert(2, b));
    ASSERT_TRUE(g.Insert(3, c));
    EXPECT_EQ(3u, g.size());

    struct Case {
        const char* what;
        PlaneGrid<int>::Range r;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"one corner cell of the first", g.Cover(0.5f, 0.5f, 0.5f, 0.5f), {1}},
        {"next to it", g.Cover(9, 9, 10, 10), {}},
        {"the far one", g.Cover(301, -249, 301, -249), {2}},
        {"a query reaching past the grid", g.Cover(-1e6f, 490, -390, 1e6f), {3}},
        {"everything", g.Cover(-1e6f, -1e6f, 1e6f, 1e6f), {1, 2, 3}},
        {"a box that is not a number",
         g.Cover(0, 0, std::numeric_limits<float>::quiet_NaN(), 1),
         {}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.want, In(g, k.r)) << k.what;
    }

    g.Remove(2, b);
    EXPECT_EQ((std::vector<int>{1, 3}), In(g, g.Cover(-1e6f, -1e6f, 1e6f, 1e6f)));
    EXPECT_EQ(2u, g.size());
    // A box across half the planet would need more cells than the grid may hold.
    EXPECT_FALSE(g.Insert(4, g.Cover(-1e6f, -1e6f, 1e6f, 1e6f)));
    EXPECT_EQ(2u, g.size());

    // One of two items in a cell leaves; the other is still found there, and then neither.
    ASSERT_TRUE(g.Insert(5, g.Cover(0.5f, 0.5f, 0.5f, 0.5f)));
    g.Remove(1, a);
    EXPECT_EQ((std::vector<int>{5}), In(g, a));
    g.Remove(5, g.Cover(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ((std::vector<int>{3}), In(g, g.Cover(-1e6f, -1e6f, 1e6f, 1e6f)));
}
