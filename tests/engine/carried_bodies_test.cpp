// Props asleep on a map that is turned: writing a pose the map already has moves nothing, and a
// real turn takes the props along asleep, the parked ones out of the world, where a moving body
// still finds them.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_slots.h"
#include "physics_fixture.h"

using namespace engine;
using testing_support::PhysicsFixture;

namespace {

struct CarriedBodies : PhysicsFixture {
    GameObject* map = nullptr;
    std::vector<GameObject*> props;

    // A map holding its ground and a row of boxes apart from each other (more than a cell of
    // the resting grid), all asleep and parked when this returns.
    void ParkedMap() {
        map = rt.CreateObject("Map");
        Ground()->transform().SetParent(&map->transform());
        for (int i = 0; i < 4; ++i) {
            GameObject* box = Box("Prop", {20.0f + 20.0f * static_cast<float>(i), 0.5f, 10.0f},
                                  {1, 1, 1}, "OnTable", true);
            box->transform().SetParent(&map->transform());
            box->GetComponent<Rigidbody>()->Sleep();
            props.push_back(box);
        }
        Steps(40);
        for (GameObject* p : props) {
            ASSERT_TRUE(Parked(p));
        }
    }
    static detail::BodySlot* Slot(GameObject* go) {
        return detail::SlotAccess::Of(*go->GetComponent<Rigidbody>());
    }
    static bool Parked(GameObject* go) { return Slot(go)->parked; }
    static bool Asleep(GameObject* go) {
        return Slot(go)->body->getActivationState() == ISLAND_SLEEPING;
    }
};

}  // namespace

// Each write gives the transform what it holds: nothing may come back into the world or wake.
TEST_F(CarriedBodies, WritingTheMapsOwnPoseWakesNothing) {
    struct Case {
        const char* what;
        std::function<void(Transform&)> write;
    };
    const std::vector<Case> cases = {
        {"rotation", [](Transform& t) { t.SetRotation(t.rotation()); }},
        {"euler angles",
         [](Transform& t) {
             t.SetEulerAngles({0, 0, 0});
         }},
        {"local rotation", [](Transform& t) { t.SetLocalRotation(t.localRotation()); }},
        {"position", [](Transform& t) { t.SetPosition(t.position()); }},
        {"local position", [](Transform& t) { t.SetLocalPosition(t.localPosition()); }},
        {"both", [](Transform& t) { t.SetPositionAndRotation(t.position(), t.rotation()); }},
        {"scale", [](Transform& t) { t.SetLocalScale(t.localScale()); }},
    };
    for (const Case& c : cases) {
        struct World : CarriedBodies {
            void TestBody() override {}
        } w;
        w.ParkedMap();
        const unsigned long long version = w.map->transform().version();
        c.write(w.map->transform());
        c.write(w.props[0]->transform());
        w.Steps(1);
        EXPECT_EQ(version, w.map->transform().version()) << c.what;
        for (GameObject* p : w.props) {
            EXPECT_TRUE(Parked(p)) << c.what;
            EXPECT_TRUE(Asleep(p)) << c.what;
        }
    }
}

TEST_F(CarriedBodies, ATurnedMapCarriesItsPropsAsleep) {
    ParkedMap();
    // One more prop asleep on the map but kept in the world by a trigger within its reach.
    GameObject* watched = Box("Watched", {100, 0.5f, 10}, {1, 1, 1}, "OnTable", true);
    watched->transform().SetParent(&map->transform());
    watched->GetComponent<Rigidbody>()->Sleep();
    GameObject* sensor = Box("Sensor", {100, 3, 10}, {1, 1, 1}, "Ignore Raycast", false);
    sensor->GetComponent<BoxCollider>()->isTrigger = true;
    Steps(40);
    ASSERT_FALSE(Parked(watched));
    ASSERT_TRUE(Asleep(watched));

    map->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Steps(1);
    for (GameObject* p : props) {
        EXPECT_TRUE(Parked(p));
        EXPECT_TRUE(Asleep(p));
    }
    EXPECT_TRUE(Asleep(watched));
    EXPECT_NEAR(-100.0f, watched->transform().position().z, 1e-3f);
    // Turned with the map: Bullet has each prop where its transform now puts it.
    const Vector3 at = props[0]->transform().position();
    EXPECT_NEAR(10.0f, at.x, 1e-3f);
    EXPECT_NEAR(-20.0f, at.z, 1e-3f);
    const btVector3 held = Slot(props[0])->body->getWorldTransform().getOrigin();
    EXPECT_NEAR(10.0f, held.x(), 1e-3f);
    EXPECT_NEAR(-20.0f, held.z(), 1e-3f);

    // Filed where they now lie: a box slid at the new place knocks the first one over, and
    // none has sunk into or floated off the turned ground.
    GameObject* ball = Box("Ball", {at.x - 4.0f, 0.5f, at.z}, {1, 1, 1}, "OnTable", true);
    Steps(1);
    ball->GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
    Steps(60);
    EXPECT_GT(props[0]->transform().position().x, at.x + 0.2f);
    for (GameObject* p : props) {
        EXPECT_NEAR(0.5f, p->transform().position().y, 0.02f);
    }
}

// Moved by its own transform, a parked prop is brought back and woken as before.
TEST_F(CarriedBodies, AParkedPropMovedByItselfComesBackAwake) {
    ParkedMap();
    props[1]->transform().SetPosition({30, 3, 30});
    Steps(1);
    EXPECT_FALSE(Parked(props[1]));
    EXPECT_FALSE(Asleep(props[1]));
    EXPECT_TRUE(Parked(props[0]));
}
