/*
 * Exercises the map and the small components that dress it, inside a live physics world. Some
 * tests assemble objects by hand, run steps or frames so that the components act, and then read
 * transforms, colours or raycast hits. The last one builds a whole arena from JSON and checks that
 * the references between its nodes were resolved. Raycasts are limited to one layer, so a hit
 * proves both where a collider is and which layer it is on.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/prefab.h"
#include "tests/engine/physics_fixture.h"
#include "world/map.h"
#include "world/map_registration.h"
#include "world/rotate.h"
#include "world/sea.h"

using namespace engine;
using testing_support::PhysicsFixture;

namespace {
struct MapTest : PhysicsFixture {};
}  // namespace

// The rotation is set, not added, and the map's colliders (static and bodies) turn with it.
TEST_F(MapTest, SetRotationSetsTheTurnAndCollidersFollow) {
    GameObject* root = rt.CreateObject("map");
    root->transform().SetEulerAngles({10, 30, 5});  // a tilt that SetRotation removes
    auto* map = root->AddComponent<sinkhole::Map>();
    GameObject* wall = Box("wall", {10, 1, 0}, {1, 2, 6}, "Wall", false);
    wall->transform().SetParent(&root->transform(), false);
    // After parenting, the position is given again as a local one, so it counts from the tilted
    // root and not from the world origin.
    wall->transform().SetLocalPosition({10, 1, 0});
    GameObject* crate = Box("crate", {0, 0, 0}, {1, 1, 1}, "OnTable", true);
    // Nothing lies below the crate, so with gravity on it would drop out of the ray's height
    // during the steps.
    crate->GetComponent<Rigidbody>()->useGravity = false;
    crate->transform().SetParent(&root->transform(), false);
    crate->transform().SetLocalPosition({0, 1, 6});
    Steps(2);

    map->SetRotation(270);
    Steps(1);
    // If turns were added, 30 + 270 + 90 = 390 would leave the root at a yaw near 30 instead of
    // 90.
    map->SetRotation(90);
    Steps(1);
    const Vector3 e = root->transform().eulerAngles();
    EXPECT_NEAR(0.0f, e.x, 1e-3f);
    EXPECT_NEAR(90.0f, e.y, 1e-3f);
    EXPECT_NEAR(0.0f, e.z, 1e-3f);
    // A quarter turn about y takes local +x to world -z and local +z to world +x.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, -1}, hit, 50, LayerMask::GetMask({"Wall"})));
    EXPECT_EQ(wall->GetComponent<Collider>(), hit.collider);
    // The wall's centre is 10 away and its side facing the ray is 1 thick, so the ray meets it at
    // 10 - 0.5 = 9.5. The crate below gives 6 - 0.5 = 5.5 in the same way.
    EXPECT_NEAR(9.5f, hit.distance, 1e-3f);
    // The wall would stand in this direction if the root had no turn, so a collider left at the
    // old pose would be hit here.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, 50, LayerMask::GetMask({"Wall"})));
    EXPECT_NEAR(-10.0f, wall->GetComponent<Collider>()->bounds().center().z, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, 50, LayerMask::GetMask({"OnTable"})));
    EXPECT_EQ(crate->GetComponent<Collider>(), hit.collider);
    EXPECT_NEAR(5.5f, hit.distance, 1e-3f);
}

TEST_F(MapTest, RotateSpinsAboutItsOwnAxesAndSpeedZeroStandsStill) {
    struct Case {
        float speed;
        float expectedY;
    };
    // The angles act as a rate per second, scaled by speed: 2 * 90 degrees * 0.5 s = 90, and a
    // speed of 0 gives 0 whatever the angles are.
    for (const Case c : {Case{0.0f, 0.0f}, Case{2.0f, 90.0f}}) {
        GameObject* go = rt.CreateObject("deco");
        auto* r = go->AddComponent<sinkhole::Rotate>();
        r->speed = c.speed;
        r->eulerAngles = {0, 90, 0};
        rt.RunFrames(30, 1.0f / 60.0f);  // 0.5 s
        EXPECT_NEAR(c.expectedY, go->transform().eulerAngles().y, 0.01f) << c.speed;
    }
}

TEST_F(MapTest, SeaTurnsItsRendererBlackAndStopsItReceivingShadowsWhenItStarts) {
    GameObject* go = rt.CreateObject("sea");
    auto* surface = go->AddComponent<engine::MeshRenderer>();
    surface->color = {0.2f, 0.4f, 0.8f, 0.5f};
    go->AddComponent<sinkhole::Sea>();
    // Still true here, because adding the component changes nothing until the first frame has run.
    EXPECT_TRUE(surface->receiveShadows);
    rt.Frame(1.0f / 60.0f);
    // Alpha is replaced along with the colour: the half-transparent surface, at 0.5 before, ends
    // up opaque.
    EXPECT_EQ(Color(0, 0, 0, 1), surface->color);
    EXPECT_FALSE(surface->receiveShadows);
    // Without a renderer there is nothing to darken.
    rt.CreateObject("bare")->AddComponent<sinkhole::Sea>();
    rt.Frame(1.0f / 60.0f);
}

TEST_F(MapTest, MapContentResolvesSpawnGroupsAndPositions) {
    // The type names in the JSON below, for map parts and for colliders, have to be known to the
    // content registry before the prefab is instantiated.
    sinkhole::RegisterWorldMapComponents(rt.content());
    RegisterPhysicsComponents(rt.content());
    // An "@" reference names a node by its id anywhere in the prefab: g2 points at p1, which is a
    // child of g1.
    auto prefab = Prefab::FromJson("arena.json", nlohmann::json::parse(R"({
        "name": "Arena",
        "components": [{"type": "Map", "references": {"spawnPoints": ["@g1", "@g2"]}}],
        "children": [
            {"name": "g1", "id": "g1", "components": [{"type": "MapSpawnPoint",
                "references": {"spawnPosition": ["@p1", "@p2"]}}],
             "children": [{"name": "p1", "id": "p1", "position": [1, 0, 0]},
                          {"name": "p2", "id": "p2", "position": [2, 0, 0]}]},
            {"name": "g2", "id": "g2", "components": [{"type": "MapSpawnPoint",
                "references": {"spawnPosition": ["@p1"]}}]},
            {"name": "rock", "layer": "Wall",
             "components": [{"type": "CylinderCollider", "radius": 2, "height": 3},
                            {"type": "Rotate", "speed": 1, "eulerAngles": [0, 10, 0]},
                            {"type": "Sea"}]}
        ]})"));
    GameObject* arena = rt.Instantiate(*prefab, {}, Quaternion::Identity());
    ASSERT_NE(nullptr, arena);
    auto* map = arena->GetComponent<sinkhole::Map>();
    ASSERT_EQ(2u, map->references.spawnPoints.size());
    auto* g1 = map->references.spawnPoints[0].Get();
    ASSERT_NE(nullptr, g1);
    ASSERT_EQ(2u, g1->references.spawnPosition.size());
    EXPECT_EQ("p2", g1->references.spawnPosition[1]->gameObject().name());
    EXPECT_EQ(1u, map->references.spawnPoints[1]->references.spawnPosition.size());
    // The cylinder of radius 2 stands at the origin, so a ray starting at z = -10 meets it after
    // about 8 of its 20 units.
    EXPECT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 20, LayerMask::GetMask({"Wall"})));
}
