/*
 * Checks the ray, sphere and overlap queries and the bounds of box colliders against small scenes
 * of boxes placed on the axes, so that the expected distances and hits can be worked out by hand.
 * Each test builds its objects through the fixture and queries at once, with no simulation step in
 * between. Hits are compared as ordered lists where the order matters, and layer masks and trigger
 * handling decide which shapes may appear in them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "physics_fixture.h"

using namespace engine;
using testing_support::PhysicsFixture;

namespace {

struct PhysicsQuery : PhysicsFixture {
    int Mask(std::initializer_list<const char*> names) { return LayerMask::GetMask(names); }
};

// The tolerance holds for each axis by itself, not for the length of the difference.
void ExpectNear(Vector3 want, Vector3 got, float tol, const char* what) {
    EXPECT_NEAR(want.x, got.x, tol) << what;
    EXPECT_NEAR(want.y, got.y, tol) << what;
    EXPECT_NEAR(want.z, got.z, tol) << what;
}

}  // namespace

// What a hole's movement does with the hits: projecting the move onto each hit's plane leaves
// only the part along the wall.
TEST_F(PhysicsQuery, SphereCastGivesTheWallNormalThatRemovesTheMoveIntoIt) {
    // The long z side keeps the diagonal hit, at about z = 3.5, on the flat face; near an edge the
    // normal could tilt and the slide below would differ.
    GameObject* wall = Box("wall", {5, 0, 0}, {1, 4, 40}, "Wall", false);
    const Vector3 move{1, 0, 1};
    struct Case {
        const char* name;
        Vector3 origin;
        float distance;  // expected
    };
    // From the origin the sphere of radius 1 meets the face at x = 4.5 after 3.5 along x;
    // from x = 4 it already overlaps the wall.
    const Case cases[] = {{"ahead", {0, 0, 0}, 3.5f * std::sqrt(2.0f)},
                          {"touching", {4, 0, 0}, 0.0f}};
    for (const Case& c : cases) {
        // The direction is a unit vector, so 3.5 along x costs 3.5 * sqrt(2), about 4.95 of path,
        // well inside the reach of 10.
        const auto hits =
            Physics::SphereCastAll(c.origin, 1.0f, move.Normalized(), 10.0f, Mask({"Wall"}));
        ASSERT_EQ(1u, hits.size()) << c.name;
        EXPECT_EQ(wall->GetComponent<Collider>(), hits[0].collider) << c.name;
        ExpectNear({-1, 0, 0}, hits[0].normal, 1e-3f, c.name);
        EXPECT_NEAR(c.distance, hits[0].distance, 0.02f) << c.name;
        EXPECT_NEAR(4.5f, hits[0].point.x, 0.02f) << c.name;
        // The move has -1 along the normal (-1, 0, 0); taking that part out of (1, 0, 1) leaves
        // (0, 0, 1), so the full speed along the wall survives.
        const Vector3 slid = Vector3::ProjectOnPlane(move, hits[0].normal);
        EXPECT_NEAR(0.0f, Vector3::Dot(slid, hits[0].normal), 1e-5f) << c.name;
        EXPECT_NEAR(1.0f, slid.z, 1e-4f) << c.name;
    }
}

TEST_F(PhysicsQuery, CastsKeepToTheirMaskAndLeaveTriggersOutByDefault) {
    GameObject* wall = Box("wall", {10, 0, 0}, {1, 4, 4}, "Wall", false);
    GameObject* crate = Box("crate", {5, 0, 0}, {1, 1, 1}, "OnTable", true);
    GameObject* zone = Box("zone", {3, 0, 0}, {1, 4, 4}, "Wall", false);
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Box("ignored", {2, 0, 0}, {1, 4, 4}, "Ignore Raycast", false);
    const Vector3 o{0, 0, 0}, dir{1, 0, 0};

    // Keeps the order of the hits, so each comparison below also checks that they come nearest
    // first.
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) {
            out.push_back(h.collider->gameObject().name());
        }
        return out;
    };
    using Names = std::vector<std::string>;
    // No step has run: queries see what was made this frame.
    EXPECT_EQ(Names({"wall"}), names(Physics::SphereCastAll(o, 0.5f, dir, 20, Mask({"Wall"}))));
    EXPECT_EQ(Names({"crate", "wall"}),
              names(Physics::SphereCastAll(o, 0.5f, dir, 20, Mask({"Wall", "OnTable"}))));
    // Asking for triggers adds the zone, but the nearer box stays out because its layer is not
    // among the default ones.
    EXPECT_EQ(Names({"zone", "crate", "wall"}),
              names(Physics::RaycastAll(o, dir, 20, kDefaultRaycastLayers,
                                        QueryTriggerInteraction::Collide)));
    EXPECT_EQ(Names({"crate", "wall"}), names(Physics::RaycastAll(o, dir, 20)));
    // The wider mask lets the "Ignore Raycast" box in; the zone is still missing, since layers and
    // triggers are filtered separately.
    EXPECT_EQ(Names({"ignored", "crate", "wall"}),
              names(Physics::RaycastAll(o, dir, 20, kAllLayers)));
    // Reach counts to the surface: the crate's face is at 4.5, the wall's at 9.5.
    EXPECT_EQ(Names({"crate"}), names(Physics::RaycastAll(o, dir, 5, Mask({"OnTable", "Wall"}))));

    EXPECT_FALSE(Physics::Raycast(o, dir, 20, Mask({"Ground"})));
    EXPECT_FALSE(Physics::Raycast(o, {-1, 0, 0}, 20));
    RaycastHit hit;
    // The zone shares the wall's layer and is nearer, so this also shows that the single-hit form
    // skips triggers.
    ASSERT_TRUE(Physics::Raycast(o, dir, hit, 20, Mask({"Wall"})));
    EXPECT_EQ(wall->GetComponent<Collider>(), hit.collider);
    EXPECT_NEAR(9.5f, hit.distance, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(o, dir, hit));
    EXPECT_EQ(crate->GetComponent<Rigidbody>(), hit.rigidbody());
}

TEST_F(PhysicsQuery, OverlapsFindShapesThatReallyOverlap) {
    GameObject* a = Box("a", {0, 0, 0}, {1, 1, 1}, "OnTable", false);
    Box("b", {3, 0, 0}, {1, 1, 1}, "Wall", false);
    GameObject* ball = rt.CreateObject("ball");
    ball->transform().SetPosition({0, 0, 3});
    ball->AddComponent<SphereCollider>()->radius = 1;
    using List = std::vector<Collider*>;
    // The sphere of radius 2.6 reaches b's near face (2.5) but not a corner-only neighbour.
    EXPECT_EQ(List({a->GetComponent<Collider>()}),
              Physics::OverlapSphere({0, 0, 0}, 1.0f, Mask({"OnTable", "Wall"})));
    // Without a mask the ball counts too: its surface starts at z = 2.
    EXPECT_EQ(3u, Physics::OverlapSphere({0, 0, 0}, 2.6f).size());
    EXPECT_EQ(List({a->GetComponent<Collider>()}),
              Physics::OverlapSphere({0, 0, 0}, 2.6f, Mask({"OnTable"})));
    // A box between a and b, rotated 45 degrees: its corners reach neither.
    EXPECT_TRUE(
        Physics::OverlapBox({1.5f, 0, 0}, {0.6f, 0.6f, 0.6f}, Quaternion::Euler(0, 45, 0)).empty());
    // The sizes are half extents: this box spans x from 0.3 to 2.7 and takes in the faces at 0.5
    // and 2.5. The turned one above reaches only 0.6 * sqrt(2), about 0.85, to each side, from
    // 0.65 to 2.35.
    EXPECT_EQ(2u, Physics::OverlapBox({1.5f, 0, 0}, {1.2f, 0.5f, 0.5f}).size());
}

// The box lies in the way of these queries, so an empty result comes from the bad argument and not
// from an empty scene.
TEST_F(PhysicsQuery, NonsenseArgumentsReturnNothing) {
    Box("a", {0, 0, 0}, {1, 1, 1}, "OnTable", false);
    const float nan = std::nanf("");
    EXPECT_TRUE(Physics::RaycastAll({-5, 0, 0}, {0, 0, 0}, 10).empty());
    EXPECT_TRUE(Physics::RaycastAll({-5, 0, 0}, {1, 0, 0}, -1).empty());
    EXPECT_TRUE(Physics::RaycastAll({nan, 0, 0}, {1, 0, 0}, 10).empty());
    EXPECT_TRUE(Physics::SphereCastAll({-5, 0, 0}, 1, {1, 0, 0}, nan).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, nan).empty());
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {nan, 1, 1}).empty());
    // Infinite reach and a zero radius still work.
    EXPECT_EQ(1u, Physics::RaycastAll({-5, 0, 0}, {1, 0, 0}).size());
    EXPECT_EQ(1u, Physics::SphereCastAll({-5, 0, 0}, 0, {1, 0, 0}).size());
}

TEST_F(PhysicsQuery, BoundsFollowScaleRotationAndCentre) {
    GameObject* go = Box("b", {1, 2, 3}, {1, 2, 4}, "OnTable", false);
    auto* box = go->GetComponent<BoxCollider>();
    box->center = {0, 1, 0};
    go->transform().SetLocalScale({2, 1, 1});
    go->transform().SetEulerAngles({0, 90, 0});
    const Bounds b = box->bounds();
    ExpectNear({1, 3, 3}, b.center(), 1e-4f, "center");
    // Scaling turns (1, 2, 4) into (2, 2, 4), and the quarter turn about y makes that (4, 2, 2).
    // The collider's centre offset lies along y, which neither step changes.
    ExpectNear({4, 2, 2}, b.size(), 1e-4f, "size");  // x and z swap under the turn
    EXPECT_TRUE(b.Contains({2.9f, 3, 3}));
    EXPECT_FALSE(b.Contains({3.1f, 3, 3}));
    // The other box starts at exactly x = 3, where this one ends: sharing a face counts as
    // intersecting, a gap of 0.1 does not.
    EXPECT_TRUE(b.Intersects(Bounds({3.5f, 3, 3}, {1, 1, 1})));
    EXPECT_FALSE(b.Intersects(Bounds({3.6f, 3, 3}, {1, 1, 1})));
}
