#include <gtest/gtest.h>

#include "common/game_world.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "world/falling_object.h"

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};
const engine::Color kGhost{0.5f, 0.5f, 0.5f, 0.25f};

// An object with a renderer of its own and one on a child, made swallowable after both exist.
struct SeeThroughTest : ::testing::Test, testing_support::GameWorld {
    engine::MeshRenderer* own = nullptr;
    engine::MeshRenderer* child = nullptr;
    sinkhole::FallingObject* object = nullptr;

    void SetUp() override {
        engine::GameObject* go = rt->CreateObject("Crate");
        own = go->AddComponent<engine::MeshRenderer>();
        own->color = kRed;
        engine::GameObject* lid = rt->CreateObject("Lid");
        lid->transform().SetParent(&go->transform(), false);
        child = lid->AddComponent<engine::MeshRenderer>();
        child->color = kBlue;
        object = go->AddComponent<sinkhole::FallingObject>();
    }
};

}  // namespace

TEST_F(SeeThroughTest, EveryRendererWearsTheSharedMaterialThenGetsItsOwnBack) {
    object->SetTransparent(true, kGhost);
    EXPECT_TRUE(object->IsTransparent());
    // The material tints each renderer's own colour and sets the alpha it is seen through at.
    EXPECT_EQ((engine::Color{0.5f, 0, 0, 0.25f}), own->color);
    EXPECT_EQ((engine::Color{0, 0, 0.5f, 0.25f}), child->color);
    // A second request changes nothing, even after the renderer was recoloured meanwhile.
    own->color = kBlue;
    object->SetTransparent(true, kGhost);
    EXPECT_EQ(kBlue, own->color);

    object->SetTransparent(false);
    EXPECT_FALSE(object->IsTransparent());
    EXPECT_EQ(kRed, own->color);
    EXPECT_EQ(kBlue, child->color);
}

TEST_F(SeeThroughTest, ARendererDestroyedMeanwhileIsSkipped) {
    object->SetTransparent(true, kGhost);
    rt->Destroy(&child->gameObject());
    Advance(0.1f);
    object->SetTransparent(false);
    EXPECT_EQ(kRed, own->color);
}

namespace {

struct PlacedAsleepTest : ::testing::Test, testing_support::GameWorld {
    engine::GameObject* Prop(const char* name, engine::Vector3 at, bool kinematic) {
        engine::GameObject* go = rt->CreateObject(name);
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = !kinematic;
        go->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        go->AddComponent<sinkhole::FallingObject>();
        return go;
    }
};

}  // namespace

TEST_F(PlacedAsleepTest, MapObjectsStartAsleepWhereTheyStandAndHeldOnesWaitForRelease) {
    engine::GameObject* ground = rt->CreateObject("Ground");
    // A height of 1 centred at -0.5 puts the top face at y = 0, so a unit box stands on it with
    // its centre at 0.5.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
    engine::GameObject* standing = Prop("Standing", {0, 0.5f, 0}, false);
    // One the placer still holds, above the ground as placed objects are.
    engine::GameObject* held = Prop("Held", {5, 1.5f, 0}, true);
    Advance(0.5f);

    auto* rb = standing->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(rb->IsSleeping());
    // Compared exactly, since a simulated body could settle by a tiny amount while a sleeping one
    // keeps the very value it was given.
    EXPECT_EQ(0.5f, standing->transform().position().y);
    EXPECT_EQ(engine::Vector3{}, rb->velocity());

    auto* heldBody = held->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(1.5f, held->transform().position().y);
    // Prop made this body kinematic and switched its gravity off, so both flags have to change
    // before it can drop from 1.5 to 0.5.
    heldBody->isKinematic = false;
    heldBody->useGravity = true;
    Advance(1.0f);
    EXPECT_NEAR(0.5f, held->transform().position().y, 0.05f) << "released, it falls to rest";
}

namespace {

// A match controller (so that objects save their pose) over a ground, with boxes on it.
struct RespawnTest : ::testing::Test, testing_support::GameWorld {
    sinkhole::GameManager* gm = Add<sinkhole::GameManager>("GameManager");

    void SetUp() override {
        engine::GameObject* ground = rt->CreateObject("Ground");
        ground->SetLayer(engine::LayerTable::Lookup("Ground"));
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    }
    engine::GameObject* Crate(const char* name, engine::Vector3 pos) {
        engine::GameObject* go = rt->CreateObject(name);
        go->transform().SetPosition(pos);
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        go->AddComponent<sinkhole::FallingObject>();
        return go;
    }
    static float Flat(engine::Vector3 a, engine::Vector3 b) {
        return engine::Vector3{a.x - b.x, 0, a.z - b.z}.Magnitude();
    }
};

}  // namespace

// An object lost without a swallower comes back 30 s later; meanwhile another has come to rest
// where it stood. It comes back beside it, on the ground, and neither is pushed.
TEST_F(RespawnTest, AnObjectComesBackBesideWhatTookItsPlace) {
    engine::GameObject* lost = Crate("Lost", {0, 0.5f, 0});
    Advance(0.5f);
    lost->GetComponent<sinkhole::FallingObject>()->DestroyObject();
    Advance(1.0f);
    engine::GameObject* squatter = Crate("Squatter", {0, 0.5f, 0});
    Advance(30.0f);
    ASSERT_TRUE(lost->activeSelf());
    Advance(2.0f);
    const engine::Vector3 at = lost->transform().position();
    const engine::Vector3 other = squatter->transform().position();
    EXPECT_NEAR(0.0f, Flat(other, {0, 0.5f, 0}), 0.01f) << "the squatter stays put";
    EXPECT_NEAR(0.5f, other.y, 0.02f);
    EXPECT_GE(Flat(at, other), 0.99f) << "they do not overlap";
    EXPECT_LE(Flat(at, {0, 0.5f, 0}), 2.5f) << "it comes back near its pose";
    EXPECT_NEAR(0.5f, at.y, 0.02f) << "on the ground, not on the squatter";
}

// With its spot free it comes back exactly where it stood, beside a neighbour that touches it.
TEST_F(RespawnTest, AnObjectWhoseSpotIsFreeComesBackOnItsPose) {
    engine::GameObject* lost = Crate("Lost", {0, 0.5f, 0});
    Crate("Neighbour", {1.0f, 0.5f, 0});
    Advance(0.5f);
    lost->GetComponent<sinkhole::FallingObject>()->DestroyObject();
    Advance(31.0f);
    ASSERT_TRUE(lost->activeSelf());
    EXPECT_NEAR(0.0f, Flat(lost->transform().position(), {0, 0.5f, 0}), 0.01f);
}
