// Distances between box-shaped cores where only one pair of edges, or only one corner, comes
// closest: a feature left out of the search shows as a distance that is too long.
#include "engine/physics/core_distances.h"

#include <cmath>

#include <gtest/gtest.h>

using engine::detail::BoxBoxDistance2;
using engine::detail::CoreBox;

namespace {

CoreBox Box(btVector3 half, btVector3 at, btVector3 axis = {1, 0, 0}, float radians = 0) {
    return {btTransform(btQuaternion(axis, radians), at), half};
}

}  // namespace

TEST(CoreDistancesTest, BoxesMeasureFromTheirClosestFeatures) {
    const float quarter = 0.78539816f;
    const float root2 = std::sqrt(2.0f);
    const float d = 0.05f;
    struct Case {
        const char* what;
        CoreBox a;
        CoreBox b;
        float distance;
    };
    const Case cases[] = {
        // Cubes on edge, their edges crossed at right angles: every corner is farther.
        {"crossed cube edges", Box({1, 1, 1}, {0, 0, 0}, {0, 0, 1}, quarter),
         Box({1, 1, 1}, {0, 2 * root2 + d, 0}, {1, 0, 0}, quarter), d},
        // Long bars on edge crossing near their ends, far from the middles of their edges.
        {"bar edges crossed near their ends", Box({5, 0.1f, 0.1f}, {0, 0, 0}, {1, 0, 0}, quarter),
         Box({0.1f, 0.1f, 5}, {4.5f, 0.2f * root2 + d, 4.5f}, {0, 0, 1}, quarter), d},
        // A cube's corner straight under a face.
        {"corner under a face", Box({1, 1, 1}, {0, 0, 0}),
         Box({1, 1, 1}, {0.3f, -(1 + root2 + d), 0.2f}, {0, 0, 1}, quarter), d},
        {"boxes meeting", Box({1, 1, 1}, {0, 0, 0}), Box({1, 1, 1}, {1.5f, 1.5f, 0}), 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.distance, std::sqrt(BoxBoxDistance2(c.a, c.b)), 1e-5f) << c.what;
        EXPECT_NEAR(c.distance, std::sqrt(BoxBoxDistance2(c.b, c.a)), 1e-5f) << c.what;
    }
}
