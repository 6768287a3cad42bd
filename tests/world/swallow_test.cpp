#include <gtest/gtest.h>

#include "common/game_world.h"
#include "core/formulas.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/object/game_object.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "world/falling_object.h"

using namespace sinkhole;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A real physics world: the ground, one hole from the game's template, boxes to swallow, and
// a match controller over an empty map so that objects register and save their pose.
struct SwallowTest : ::testing::Test, testing_support::GameWorld {
    GameManager* gm = Add<GameManager>("GameManager");
    Hole* hole = nullptr;

    void SetUp() override {
        engine::GameObject* ground = rt->CreateObject("Ground");
        ground->SetLayer(engine::LayerTable::Lookup("Ground"));
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
        hole = MakeHole(true);
    }
    void GrowTo(int level) {
        hole->OnSizeChangeHandler(level);
        rt->RunFrames(60, kDt);  // let the opening's scale animation finish
    }
    FallingObject* Box(engine::Vector3 pos, float size, int sizeRequired, int points) {
        engine::GameObject* go = rt->CreateObject("Box");
        go->transform().SetPosition(pos);
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::BoxCollider>()->size = {size, size, size};
        auto* fo = go->AddComponent<FallingObject>();
        fo->SetSizeRequired(sizeRequired);
        fo->SetPoints(points);
        return fo;
    }
};

}  // namespace

TEST_F(SwallowTest, AnObjectOnTheRimTipsInAndPays) {
    GrowTo(3);  // opening diameter 6
    FallingObject* fo = Box({2.6f, 0.75f, 0}, 1.5f, 3, 5);
    const engine::Vector3 start = fo->transform().position();
    Advance(3.0f);
    EXPECT_TRUE(fo->IsDestroyed());
    EXPECT_FALSE(fo->gameObject().activeSelf());
    EXPECT_EQ(Formulas::GetXpPerPoint(5), hole->Points());
    // It comes back where it stood 30 s later (the hole has moved on, or it would fall again).
    hole->transform().SetPosition({50, 0, 50});
    Advance(30.0f);
    EXPECT_FALSE(fo->IsDestroyed());
    EXPECT_TRUE(fo->gameObject().activeSelf());
    EXPECT_NEAR(start.x, fo->transform().position().x, 0.01f);
    EXPECT_NEAR(start.y, fo->transform().position().y, 0.05f);
}

TEST_F(SwallowTest, TooBigRestsAcrossTheOpeningUntilTheHoleGrows) {
    GrowTo(3);
    FallingObject* fo = Box({0.5f, 0.75f, 0}, 1.5f, 4, 1);
    Advance(2.0f);
    EXPECT_FALSE(fo->IsDestroyed());
    EXPECT_NEAR(0.75f, fo->transform().position().y, 0.05f) << "rests on the ground";
    GrowTo(4);
    Advance(3.0f);
    EXPECT_TRUE(fo->IsDestroyed());
}

TEST_F(SwallowTest, ObjectsElsewhereStayOnTheGround) {
    GrowTo(3);
    FallingObject* far = Box({20.0f, 0.5f, 0}, 1.0f, 1, 1);
    Advance(5.0f);
    EXPECT_FALSE(far->IsDestroyed());
    EXPECT_NEAR(0.5f, far->transform().position().y, 0.05f);
}
