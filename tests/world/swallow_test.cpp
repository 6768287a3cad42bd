#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "common/game_world.h"
#include "core/formulas.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/object/game_object.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/platform/input.h"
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
        ground->AddComponent<engine::BoxCollider>()->size = {1000, 1, 1000};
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

// The opening's rim, swept along with a grown hole, strikes what hangs over the edge: a body
// in the hole's capture may be knocked about, but not thrown out of the hole into the sky.
TEST_F(SwallowTest, ACapturedObjectStruckUpwardStaysInTheHole) {
    GrowTo(8);
    FallingObject* fo = Box({0, 0.75f, 0}, 1.5f, 3, 1);
    engine::Rigidbody* rb = fo->gameObject().GetComponent<engine::Rigidbody>();
    Advance(0.1f);
    ASSERT_NE(engine::LayerTable::Lookup("OnTable"), fo->gameObject().layer()) << "captured";
    rb->SetVelocity({0, 20, 0});
    float highest = fo->transform().position().y;
    for (int i = 0; i < 120; ++i) {
        rt->RunFrames(1, kDt);
        highest = std::max(highest, fo->transform().position().y);
    }
    EXPECT_LT(highest, 2.0f);
    Advance(3.0f);
    EXPECT_TRUE(fo->IsDestroyed()) << "swallowed after all";
}

// The player's hole drives at full stick along a row of boxes as wide as half its opening (the
// widest whose diagonal fits 0.8 of it), a little off its track to either side, with one box a
// level too big among them. Over the opening at that speed a box has well under a second before the
// far side of the pipe reaches it.
TEST(SwallowMoving, AHoleAtFullSpeedSwallowsWhatItDrivesOver) {
    for (int level : {1, 3, 8, 15}) {
        struct World : SwallowTest {
            void TestBody() override {}
        } w;
        w.SetUp();
        w.GrowTo(level);
        const float L = Hole::OpeningScale(level);
        const float size = 0.5f * L;
        std::vector<FallingObject*> row;
        for (int i = 0; i < 4; ++i) {
            const float side = (i % 2 ? 0.1f : -0.1f) * L;
            row.push_back(w.Box({side, size / 2, L * (1.5f + 2.0f * i)}, size, level, 1));
        }
        FallingObject* tooBig = w.Box({0, size / 2, L * 9.5f}, size, level + 1, 1);
        w.Advance(0.5f);
        w.gm->OnCountdownComplete();
        w.rt->input().SetAxis("Vertical", 1.0f);
        w.Advance(L * 11.0f / (w.hole->references.sensitivity * Hole::SpeedFactor(level)));
        w.rt->input().SetAxis("Vertical", 0.0f);
        w.Advance(3.0f);
        ASSERT_GT(w.hole->transform().position().z, L * 10.5f) << "level " << level;
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_TRUE(row[i]->IsDestroyed()) << "level " << level << " box " << i;
        }
        EXPECT_EQ(static_cast<int>(row.size()) * Formulas::GetXpPerPoint(1), w.hole->Points())
            << "level " << level;
        EXPECT_FALSE(tooBig->IsDestroyed()) << "level " << level;
        EXPECT_NEAR(size / 2, tooBig->transform().position().y, 0.05f) << "level " << level;
    }
}

// The hole leaves at once (eaten, or moved away) while a box is partly sunk into its opening:
// the box is let go inside the ground box, and must come back onto the ground rather than be
// thrown out of it, through it, or be left stuck in it.
TEST(SwallowRelease, ABoxLetGoPartlySunkStaysOnTheGround) {
    struct Case {
        float size;
        float depth;  // of the box's centre below the ground's top when the hole drives off
    };
    for (const Case c : {Case{3.0f, 0.2f}, Case{3.0f, 0.5f}, Case{4.0f, 1.0f}, Case{2.0f, 0.8f}}) {
        struct World : SwallowTest {
            void TestBody() override {}
        } w;
        w.SetUp();
        w.GrowTo(8);
        FallingObject* fo = w.Box({0, c.size / 2, 0}, c.size, 3, 1);
        engine::Rigidbody* rb = fo->gameObject().GetComponent<engine::Rigidbody>();
        for (int i = 0; i < 120 && fo->transform().position().y > -c.depth; ++i) {
            w.rt->RunFrames(1, kDt);
        }
        w.hole->transform().SetPosition({40, 0, 40});
        float fastestUp = 0.0f;
        float highest = fo->transform().position().y;
        for (int i = 0; i < 180; ++i) {
            w.rt->RunFrames(1, kDt);
            fastestUp = std::max(fastestUp, rb->velocity().y);
            highest = std::max(highest, fo->transform().position().y);
        }
        EXPECT_LT(fastestUp, 1.0f) << c.size << " " << c.depth;
        EXPECT_LT(highest, c.size) << c.size << " " << c.depth;
        EXPECT_FALSE(fo->IsDestroyed()) << c.size << " " << c.depth;
        EXPECT_NEAR(c.size / 2, fo->transform().position().y, 0.05f)
            << "rests on the ground: " << c.size << " " << c.depth;
    }
}

// The pipe of a grown hole knocks what it holds about; when the hole leaves a box the step after
// such a knock, the box must not take that speed out onto the ground, where it would throw what
// it strikes into the sky.
TEST(SwallowRelease, ABoxLetGoJustAfterAKnockLeavesSlowly) {
    for (const engine::Vector3 knock :
         {engine::Vector3{0, 8, 0}, engine::Vector3{38, 0, 0}, engine::Vector3{-21, 7.8f, 4.9f}}) {
        struct World : SwallowTest {
            void TestBody() override {}
        } w;
        w.SetUp();
        w.GrowTo(8);
        FallingObject* fo = w.Box({0, 0.75f, 0}, 1.5f, 3, 1);
        engine::Rigidbody* rb = fo->gameObject().GetComponent<engine::Rigidbody>();
        w.rt->RunFrames(3, kDt);
        ASSERT_EQ(engine::LayerTable::Lookup("InHole11"), fo->gameObject().layer()) << "captured";
        rb->SetVelocity(knock);
        w.hole->transform().SetPosition({40, 0, 40});
        w.rt->RunFrames(1, kDt);
        ASSERT_EQ(engine::LayerTable::Lookup("OnTable"), fo->gameObject().layer()) << "let go";
        const engine::Vector3 v = rb->velocity();
        EXPECT_LE(v.y, 3.0f) << knock.x << " " << knock.y;
        EXPECT_LE(std::hypot(v.x, v.z), 4.0f) << knock.x << " " << knock.y;
        float highest = fo->transform().position().y;
        for (int i = 0; i < 120; ++i) {
            w.rt->RunFrames(1, kDt);
            highest = std::max(highest, fo->transform().position().y);
        }
        EXPECT_LT(highest, 2.0f) << knock.x << " " << knock.y;
    }
}
