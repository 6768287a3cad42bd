// Bodies at rest far from everything leave Bullet's world; whatever comes near must find them
// exactly as they were: queries and triggers see them, moving bodies knock them over, and the
// body that comes back is the same, bit for bit, still asleep.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_slots.h"
#include "physics_fixture.h"

using namespace engine;
using testing_support::PhysicsFixture;
using testing_support::TriggerLog;

namespace {

struct RestingBodies : PhysicsFixture {
    // A box standing on the ground, asleep and parked by the time this returns.
    GameObject* Resting(const char* name, Vector3 at) {
        GameObject* go = Box(name, at, {1, 1, 1}, "OnTable", true);
        go->GetComponent<Rigidbody>()->Sleep();
        Steps(40);
        EXPECT_TRUE(Parked(go)) << name;
        return go;
    }
    static detail::BodySlot* Slot(GameObject* go) {
        return detail::SlotAccess::Of(*go->GetComponent<Rigidbody>());
    }
    static bool Parked(GameObject* go) { return Slot(go) && Slot(go)->parked; }
    static btRigidBody* Bullet(GameObject* go) { return Slot(go)->body.get(); }

    // Every bit Bullet keeps of the body's motion, and its sleep.
    static std::vector<unsigned char> State(GameObject* go) {
        const btRigidBody& b = *Bullet(go);
        std::vector<unsigned char> out;
        auto put = [&out](const void* p, size_t n) {
            const auto* c = static_cast<const unsigned char*>(p);
            out.insert(out.end(), c, c + n);
        };
        put(&b.getWorldTransform(), sizeof(btTransform));
        put(&b.getLinearVelocity(), sizeof(btVector3));
        put(&b.getAngularVelocity(), sizeof(btVector3));
        const int state = b.getActivationState();
        put(&state, sizeof state);
        const Vector3 p = go->transform().position();
        const Quaternion q = go->transform().rotation();
        put(&p, sizeof p);
        put(&q, sizeof q);
        return out;
    }
};

}  // namespace

TEST_F(RestingBodies, QueriesBringParkedBodiesBackUntouchedAndSeeThem) {
    Ground();
    const int all = ~0;
    struct Case {
        const char* query;
        std::function<bool(GameObject*)> sees;
    };
    const Case cases[] = {
        {"ray",
         [&](GameObject* box) {
             const auto hits = Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 20.0f, all);
             return !hits.empty() && hits.front().collider == box->GetComponent<Collider>();
         }},
        {"sphere cast",
         [&](GameObject* box) {
             const auto hits = Physics::SphereCastAll({-10, 0.5f, 0}, 0.3f, {1, 0, 0}, 20.0f, all);
             return !hits.empty() && hits.front().collider == box->GetComponent<Collider>();
         }},
        {"overlap sphere",
         [&](GameObject* box) {
             const auto got = Physics::OverlapSphere({0, 1.2f, 0}, 0.5f, all);
             return got.size() == 1 && got[0] == box->GetComponent<Collider>();
         }},
        {"overlap box",
         [&](GameObject* box) {
             const auto got =
                 Physics::OverlapBox({0.9f, 0.5f, 0}, {0.5f, 0.2f, 0.2f}, Quaternion::Identity(),
                                     LayerMask::GetMask({"OnTable"}));
             return got.size() == 1 && got[0] == box->GetComponent<Collider>();
         }},
    };
    GameObject* box = Resting("box", {0, 0.5f, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        ASSERT_TRUE(Parked(box));
        btRigidBody* before = Bullet(box);
        const std::vector<unsigned char> state = State(box);
        EXPECT_TRUE(c.sees(box));
        EXPECT_FALSE(Parked(box));
        EXPECT_EQ(before, Bullet(box));
        EXPECT_EQ(state, State(box));
        EXPECT_EQ(ISLAND_SLEEPING, Bullet(box)->getActivationState());
        EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
        Steps(40);  // left alone, it goes again
    }
}

TEST_F(RestingBodies, TriggersAndMovingBodiesReachParkedBodies) {
    Ground();
    GameObject* inZone = Resting("inZone", {0, 0.5f, 0});
    GameObject* struck = Resting("struck", {0, 0.5f, 30});
    // A zone placed over the first box, as a hole's triggers move over props.
    GameObject* zone = Box("zone", {-40, 1, 0}, {3, 3, 3}, "Ignore Raycast", false);
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* log = zone->AddComponent<TriggerLog>();
    Steps(2);
    EXPECT_TRUE(log->events.empty());
    zone->transform().SetPosition({0, 1, 0});
    Steps(1);
    ASSERT_FALSE(log->events.empty());
    EXPECT_EQ("Enter:inZone", log->events.front());
    EXPECT_FALSE(Parked(inZone));

    // A ball rolling into the second box knocks it along.
    GameObject* ball = rt.CreateObject("ball");
    ball->transform().SetPosition({-20, 0.5f, 30});
    ball->SetLayer(Layer("OnTable"));
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->mass = 5.0f;
    rb->SetVelocity({15, 0, 0});
    Steps(150);
    EXPECT_GT(struck->transform().position().x, 0.5f);
}

TEST_F(RestingBodies, LeaveAfterTwentyFiveStepsOutOfReachCountedAfreshOnceReached) {
    Ground();
    GameObject* alone = Box("alone", {0, 0.5f, 0}, {1, 1, 1}, "OnTable", true);
    alone->GetComponent<Rigidbody>()->Sleep();
    GameObject* visited = Box("visited", {100, 0.5f, 0}, {1, 1, 1}, "OnTable", true);
    visited->GetComponent<Rigidbody>()->Sleep();
    GameObject* zone = Box("zone", {-200, 1, 0}, {3, 3, 3}, "Ignore Raycast", false);
    zone->GetComponent<BoxCollider>()->isTrigger = true;

    Steps(15);
    // A zone passing over the second box, as a hole's triggers pass over props.
    zone->transform().SetPosition({100, 1, 0});
    Steps(9);
    EXPECT_FALSE(Parked(alone));
    Steps(1);
    EXPECT_TRUE(Parked(alone));
    EXPECT_FALSE(Parked(visited));

    zone->transform().SetPosition({-200, 1, 0});
    Steps(24);
    EXPECT_FALSE(Parked(visited)) << "the steps before the zone came must not count";
    Steps(1);
    EXPECT_TRUE(Parked(visited));
    EXPECT_EQ(ISLAND_SLEEPING, Bullet(visited)->getActivationState());
}

TEST_F(RestingBodies, ABodyThatFellToRestStaysParkedWhenItsFieldsAreWrittenUnchanged) {
    Ground();
    GameObject* dropped = Box("dropped", {0, 3, 0}, {1, 1, 1}, "OnTable", true);
    for (int i = 0; i < 600 && !Parked(dropped); ++i) {
        Steps(1);
    }
    ASSERT_TRUE(Parked(dropped));
    const Vector3 at = dropped->transform().position();
    EXPECT_LT(at.y, 0.6f);
    // The pose it was given as it fell is the pose Bullet has: nothing to bring back or move.
    auto* rb = dropped->GetComponent<Rigidbody>();
    rb->drag = rb->drag;
    Steps(1);
    EXPECT_TRUE(Parked(dropped));
    EXPECT_EQ(at, dropped->transform().position());
}

TEST_F(RestingBodies, ATriggerOnABodyKeepsItInTheWorldWhileItIsThere) {
    Ground();
    GameObject* carrier = Box("carrier", {0, 0.5f, 0}, {1, 1, 1}, "OnTable", true);
    // Far enough from the body that its reach does not cover it.
    GameObject* sensor = Box("sensor", {0, 1.5f, 40}, {1, 1, 1}, "Ignore Raycast", false);
    sensor->GetComponent<BoxCollider>()->isTrigger = true;
    sensor->transform().SetParent(&carrier->transform());
    carrier->GetComponent<Rigidbody>()->Sleep();
    Steps(40);
    EXPECT_FALSE(Parked(carrier));

    // Solid, the part joins the body, which holds nothing back once it is asleep again.
    sensor->GetComponent<BoxCollider>()->isTrigger = false;
    for (int i = 0; i < 600 && !Parked(carrier); ++i) {
        Steps(1);
    }
    EXPECT_TRUE(Parked(carrier));
}

// A box asleep on another asleep box: whatever takes the support away (it leaves the world, it
// stops colliding with the top box as a swallowed body does, or game code puts it elsewhere)
// must wake the top box, which falls to the ground instead of hanging in the air.
TEST_F(RestingBodies, ABoxAsleepOnAnotherFallsWhenItsSupportGoes) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> takeAway;
    };
    const int swallowed = Layer("InHole1");  // touches neither the ground nor resting bodies
    const std::vector<Case> cases = {
        {"leaves the world", [](GameObject& go) { go.SetActive(false); }},
        {"is swallowed", [swallowed](GameObject& go) { go.SetLayer(swallowed); }},
        {"is moved",
         [](GameObject& go) {
             go.transform().SetPosition({20, 0.5f, 0});
         }},
    };
    for (const Case& c : cases) {
        struct World : RestingBodies {
            void TestBody() override {}
        } w;
        w.Ground();
        GameObject* support = w.Box("Support", {0, 0.5f, 0}, {2, 1, 2}, "OnTable", true);
        GameObject* top = w.Box("Top", {0, 1.5f, 0}, {1, 1, 1}, "OnTable", true);
        support->GetComponent<Rigidbody>()->Sleep();
        top->GetComponent<Rigidbody>()->Sleep();
        w.Steps(40);
        ASSERT_NEAR(1.5f, top->transform().position().y, 0.01f) << c.what;
        c.takeAway(*support);
        w.Steps(100);
        EXPECT_NEAR(0.5f, top->transform().position().y, 0.05f) << c.what;
    }
}
