#include <gtest/gtest.h>

#include "common/game_world.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/object/game_object.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/transparency_manager.h"
#include "world/falling_object.h"

using sinkhole::FallingObject;

namespace {

// A camera 10 up and 20 behind the player's hole, and swallowable boxes placed along the line
// between them by the share of the way from the camera to the hole.
struct OccluderTest : ::testing::Test, testing_support::GameWorld {
    static constexpr engine::Vector3 kCamera{0, 10, -20};
    sinkhole::Hole* hole = nullptr;
    sinkhole::TransparencyManager* manager = nullptr;

    void SetUp() override {
        Add<engine::Camera>("Camera")->transform().SetPosition(kCamera);
        manager = Add<sinkhole::TransparencyManager>("Transparency");
        Add<sinkhole::GameManager>("GameManager");
        hole = MakeHole(true, {0, 0, 0});
        Advance(0.1f);
        ASSERT_EQ(hole, sinkhole::GameManager::Instance()->CurrentHole());
    }

    // A box on the way at `share` (0 at the camera, 1 at the hole), its collider on a child
    // when `colliderOnChild`.
    FallingObject* BoxAt(float share, bool colliderOnChild = false) {
        engine::GameObject* go = rt->CreateObject("Box");
        go->transform().SetPosition(kCamera + (engine::Vector3{0, 0, 0} - kCamera) * share);
        go->AddComponent<engine::MeshRenderer>();
        engine::GameObject* shape = go;
        if (colliderOnChild) {
            shape = rt->CreateObject("Shape");
            shape->transform().SetParent(&go->transform(), false);
        }
        shape->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        return go->AddComponent<FallingObject>();
    }
};

}  // namespace

TEST_F(OccluderTest, WhatStandsInTheWayTurnsSeeThroughAndBackWhenTheHoleMovesOn) {
    FallingObject* halfway = BoxAt(0.5f);
    FallingObject* behindCamera = BoxAt(-0.5f, /*colliderOnChild=*/true);
    FallingObject* nextToHole = BoxAt(0.9f);
    Advance(0.05f);
    EXPECT_TRUE(halfway->IsTransparent());
    EXPECT_TRUE(behindCamera->IsTransparent());  // found through the child's collider
    EXPECT_FALSE(nextToHole->IsTransparent());   // the last fifth of the way is never tested
    EXPECT_LT(halfway->gameObject().GetComponent<engine::MeshRenderer>()->color.a, 1.0f);

    // The hole moves off to the side: the ray now crosses only the box behind the camera.
    hole->transform().SetPosition({30, 0, 0});
    behindCamera->transform().SetPosition(kCamera - (engine::Vector3{30, 0, 0} - kCamera) * 0.5f);
    Advance(0.05f);
    EXPECT_FALSE(halfway->IsTransparent());
    EXPECT_EQ(1.0f, halfway->gameObject().GetComponent<engine::MeshRenderer>()->color.a);
    EXPECT_TRUE(behindCamera->IsTransparent());
}

TEST_F(OccluderTest, ARayThatCrossesNothingRestoresEverything) {
    FallingObject* halfway = BoxAt(0.5f);
    Advance(0.05f);
    ASSERT_TRUE(halfway->IsTransparent());
    halfway->transform().SetPosition({-50, 0, 0});
    Advance(0.05f);
    EXPECT_FALSE(halfway->IsTransparent());
}
