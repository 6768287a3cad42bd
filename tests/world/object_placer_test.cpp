/*
 * Checks how prefab copies get placed on a ground: how many of each, how long they stay frozen,
 * when the tries run out, and what a box-shaped placer draws. A test hands the placer a callback
 * that writes a candidate position into a PositionCheck, starts the spawn coroutine, then steps
 * physics and looks at the placed objects. The callbacks keep counters that the coroutine advances
 * as it runs, so those must outlive the steps. A last test covers the integer Position type by
 * itself.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>

#include <gtest/gtest.h>

#include "engine/log/logger.h"
#include "engine/scene/prefab.h"
#include "tests/engine/physics_fixture.h"
#include "world/custom_object_placer.h"
#include "world/object_placer.h"
#include "world/physics_object.h"
#include "world/position.h"

using engine::GameObject;
using engine::Vector3;
using sinkhole::ObjectPlacer;
using sinkhole::PositionCheck;
using testing_support::PhysicsFixture;

namespace {

// A one-unit crate with a body; `rootCollider` false puts its collider on a child instead.
std::shared_ptr<engine::Prefab> Crate(const std::string& name, bool rootCollider = true) {
    return engine::Prefab::FromFactory(name, [rootCollider](GameObject& root) {
        root.AddComponent<engine::Rigidbody>();
        if (rootCollider) {
            root.AddComponent<engine::BoxCollider>();
        } else {
            // The factory is given only the root, so the child comes from the current runtime; one
            // must exist when the prefab is built.
            GameObject* part = engine::Runtime::Get().CreateObject("Part");
            part->transform().SetParent(&root.transform(), false);
            part->AddComponent<engine::BoxCollider>();
        }
    });
}

struct ObjectPlacerTest : PhysicsFixture {
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
    ObjectPlacer* placer = nullptr;
    // Shared by all Grid() callbacks of a test, so a second one continues with new cells instead
    // of repeating the first's.
    int calls = 0;

    void SetUp() override {
        rt.log().AddSink(log);
        Ground();
        placer = rt.CreateObject("Placer")->AddComponent<ObjectPlacer>();
    }
    // Candidates on a grid three units apart, one unit above the ground: never overlapping.
    ObjectPlacer::Randomizer Grid() {
        return [this](PositionCheck& c) {
            const int i = calls++;
            // Twenty cells to a row: call 45 gives column 5 of row 2, so x = 15 and z = 6.
            const int row = i / 20;
            c.randomPosition = {static_cast<float>(i % 20) * 3.0f, 1.0f,
                                static_cast<float>(row) * 3.0f};
        };
    }
    // A template with no copy yet has no entry, so at() on its name throws.
    std::map<std::string, int> CountByName() const {
        std::map<std::string, int> n;
        for (const auto& go : placer->Placed()) {
            ++n[go->name()];
        }
        return n;
    }
    bool Logged(const std::string& prefix) const {
        // rfind limited to position 0 matches only at the start of the line.
        return std::any_of(log->lines.begin(), log->lines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
};

TEST_F(ObjectPlacerTest, SplitsTheCountEvenlyAndReleasesTheFrozenBatchTogether) {
    // The crate without a root collider is placed at once, untested; the other two take a
    // physics step per copy, so the first template's copies wait frozen for the others.
    std::vector<engine::PrefabRef> templates{Crate("Quick", false), Crate("A"), Crate("B")};
    int completions = 0;
    placer->onComplete.push_back([&] { ++completions; });
    // 100 over three templates is 33 each; the remainder of one is dropped, so 99 are placed.
    placer->StartCoroutine(placer->SpawnObjects(templates, Grid(), 100, 50));
    Steps(10);
    const auto early = CountByName();
    EXPECT_EQ(33, early.at("Quick"));
    EXPECT_LT(early.at("A"), 33);
    for (const auto& go : placer->Placed()) {
        auto* body = go->GetComponent<engine::Rigidbody>();
        EXPECT_TRUE(body->isKinematic);
        EXPECT_FALSE(body->useGravity);
        EXPECT_FLOAT_EQ(1.0f, go->transform().position().y);
        EXPECT_EQ(&placer->transform(), go->transform().parent());
    }
    EXPECT_FALSE(Logged("Time to generate = "));

    Steps(60);
    EXPECT_EQ((std::map<std::string, int>{{"A", 33}, {"B", 33}, {"Quick", 33}}), CountByName());
    EXPECT_EQ(1, completions);
    // Game time, one physics step per tested copy: the line is the same in every run.
    EXPECT_TRUE(Logged("Time to generate = 0.6")) << log->lines.back();
    // Once released, the crates drop from y = 1 until their centres rest half a unit above the
    // ground.
    Steps(50);
    for (const auto& go : placer->Placed()) {
        EXPECT_FALSE(go->GetComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_NEAR(0.5f, go->transform().position().y, 0.05f) << go->name();
    }
}

TEST_F(ObjectPlacerTest, FailedTriesShareOneBudgetPerTemplateThatSuccessesDoNotRefill) {
    // Something in the way at the origin: 30 tries there, 20 free ones, then the origin again.
    Box("Blocker", {0, 1, 0}, {2, 2, 2}, "Default", true)
        ->GetComponent<engine::Rigidbody>()
        ->isKinematic = true;
    auto free = Grid();
    int n = 0;
    auto pattern = [&](PositionCheck& c) {
        const int i = n++;
        if (i >= 30 && i < 50) {
            free(c);
            // Grid's first cell is the origin itself, inside the blocker; the shift starts the
            // free cells at x = 10.
            c.randomPosition.x += 10.0f;
        } else {
            c.randomPosition = {0, 1, 0};
        }
    };
    placer->StartCoroutine(placer->SpawnObject(Crate("C"), pattern, 100, 50, false));
    Steps(200);
    // Of 50 allowed failures, 30 go before the free cells and 20 after: 30 + 20 + 20 = 70 calls.
    // If successes refilled the budget, it would take 100.
    EXPECT_EQ(20u, placer->Placed().size());
    EXPECT_EQ(70, n);
}

TEST_F(ObjectPlacerTest, OverdrawPlacesEverythingInOneFrameWithoutTesting) {
    Box("Blocker", {0, 1, 0}, {2, 2, 2}, "Default", true);
    auto atBlocker = [&](PositionCheck& c) { c.randomPosition = {0, 1, 0}; };
    // With a limit of one try, a single tested candidate inside the blocker would end the run; all
    // 12 copies land on the same spot.
    placer->StartCoroutine(placer->SpawnObject(Crate("C"), atBlocker, 12, 1, true));
    EXPECT_EQ(12u, placer->Placed().size());
}

TEST_F(ObjectPlacerTest, CustomPlacerDrawsItsCountAndPosesFromItsBox) {
    GameObject* go = rt.CreateObject("Custom");
    // Kept inactive until the box and the references are filled in; activating it is what sets off
    // the placing, as no coroutine is started here.
    go->SetActive(false);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = {20, 0, 0};
    box->size = {4, 2, 6};
    auto* custom = go->AddComponent<sinkhole::CustomObjectPlacer>();
    custom->references.prefabs = {Crate("D")};
    custom->references.minSpawnCount = 5;
    custom->references.maxSpawnCount = 8;
    go->SetActive(true);
    for (int i = 0; i < 50; ++i) {
        PositionCheck c;
        custom->RandomizeOnTerrain(c);
        EXPECT_FLOAT_EQ(1.0f, c.randomPosition.y);
        // The tolerance is a whole box size to either side of the centre, not half: x may be 16 to
        // 24.
        EXPECT_LE(std::abs(c.randomPosition.x - 20.0f), 4.0f);
        EXPECT_LE(std::abs(c.randomPosition.z), 6.0f);
    }
    Steps(60);
    EXPECT_GE(custom->Placed().size(), 5u);
    // The maximum is exclusive: 5, 6 or 7 copies.
    EXPECT_LT(custom->Placed().size(), 8u);
}

TEST(Position, ArithmeticEqualityHashAndText) {
    using sinkhole::Position;
    const Position a{2, -3};
    EXPECT_EQ((Position{5, -2}), (a + Position{3, 1}));
    EXPECT_EQ((Position{-4, 6}), a * -2);
    EXPECT_NE(a, (Position{2, 3}));
    EXPECT_TRUE(a.Equals(Position{2, -3}));
    EXPECT_FALSE(a.Equals(2));
    EXPECT_EQ("[Position] (2, -3)", a.ToString());
    std::unordered_set<Position> cells{a, Position{2, -3}, Position{-3, 2}};
    // The repeated (2, -3) merges with a, while (-3, 2), the same numbers swapped, stays separate.
    EXPECT_EQ(2u, cells.size());
}

}  // namespace
