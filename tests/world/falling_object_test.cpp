#include <gtest/gtest.h>

#include "common/game_world.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/transparency_manager.h"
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
        Add<sinkhole::TransparencyManager>("Transparency")->references.transparentMaterial = kGhost;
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
    object->SetTransparent(true);
    EXPECT_TRUE(object->IsTransparent());
    EXPECT_EQ(kGhost, own->color);
    EXPECT_EQ(kGhost, child->color);
    // A second request changes nothing, even after the renderer was recoloured meanwhile.
    own->color = kBlue;
    object->SetTransparent(true);
    EXPECT_EQ(kBlue, own->color);

    object->SetTransparent(false);
    EXPECT_FALSE(object->IsTransparent());
    EXPECT_EQ(kRed, own->color);
    EXPECT_EQ(kBlue, child->color);
}

TEST_F(SeeThroughTest, ARendererDestroyedMeanwhileIsSkipped) {
    object->SetTransparent(true);
    rt->Destroy(&child->gameObject());
    Advance(0.1f);
    object->SetTransparent(false);
    EXPECT_EQ(kRed, own->color);
}
