#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "physics_fixture.h"

using namespace engine;
using testing_support::PhysicsFixture;
using testing_support::TriggerLog;

namespace {

struct PhysicsTrigger : PhysicsFixture {
    GameObject* Zone(const std::string& name, Vector3 pos, Vector3 size) {
        GameObject* go = Box(name, pos, size, "Ignore Raycast", false);
        go->GetComponent<BoxCollider>()->isTrigger = true;
        go->AddComponent<TriggerLog>();
        return go;
    }
    GameObject* Mover(const std::string& name, Vector3 pos, bool trigger) {
        GameObject* go = rt.CreateObject(name);
        go->transform().SetPosition(pos);
        go->SetLayer(Layer("OnTable"));
        auto* c = go->AddComponent<SphereCollider>();
        c->isTrigger = trigger;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        go->AddComponent<TriggerLog>();
        return go;
    }
    static const std::vector<std::string>& Log(GameObject* go) {
        return go->GetComponent<TriggerLog>()->events;
    }
};

// Enter once, then one stay in every step, then exit once.
void ExpectOnePassage(const std::vector<std::string>& log, const std::vector<size_t>& perStep,
                      const std::string& other) {
    ASSERT_GE(log.size(), 2u) << other;
    EXPECT_EQ("Enter:" + other, log.front());
    EXPECT_EQ("Exit:" + other, log.back());
    for (size_t i = 1; i + 1 < log.size(); ++i) {
        EXPECT_EQ("Stay:" + other, log[i]) << i;
    }
    for (size_t n : perStep) {
        EXPECT_LE(n, 1u) << other;
    }
}

}  // namespace

TEST_F(PhysicsTrigger, PassageReportsEnterStayExitToBothSides) {
    for (const bool moverIsTrigger : {false, true}) {
        SCOPED_TRACE(moverIsTrigger ? "trigger-trigger" : "trigger-collider");
        const std::string zoneName = moverIsTrigger ? "zoneB" : "zoneA";
        const float z = moverIsTrigger ? 10.0f : 0.0f;
        GameObject* zone = Zone(zoneName, {0, 2, z}, {4, 4, 4});
        GameObject* mover = Mover(zoneName + "mover", {-6, 2, z}, moverIsTrigger);
        mover->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
        std::vector<size_t> zonePerStep, moverPerStep;
        for (int i = 0; i < 120; ++i) {
            const size_t z0 = Log(zone).size(), m0 = Log(mover).size();
            Steps(1);
            zonePerStep.push_back(Log(zone).size() - z0);
            moverPerStep.push_back(Log(mover).size() - m0);
        }
        ExpectOnePassage(Log(zone), zonePerStep, mover->name());
        ExpectOnePassage(Log(mover), moverPerStep, zone->name());
        // Inside while the sphere (radius 0.5) is within 2.5 of the zone's centre: 5 units at
        // 0.1 per step.
        EXPECT_NEAR(50.0, static_cast<double>(Log(zone).size()), 2.0);
        // No gap: every step from the enter to the exit reported something.
        const auto first = std::find(zonePerStep.begin(), zonePerStep.end(), 1u);
        const auto last = std::find(zonePerStep.rbegin(), zonePerStep.rend(), 1u).base();
        EXPECT_EQ(Log(zone).size(), static_cast<size_t>(last - first));
    }
}

TEST_F(PhysicsTrigger, OverlapMeansTouchingShapesNotBoxes) {
    GameObject* zone = rt.CreateObject("zone");
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1.0f;
    zone->AddComponent<TriggerLog>();
    // Bounding boxes overlap at the corner; the shapes are 0.02 apart.
    GameObject* box = Box("box", {0.95f, 0.95f, 0}, {0.5f, 0.5f, 0.5f}, "OnTable", true);
    box->GetComponent<Rigidbody>()->isKinematic = true;
    // Static geometry without a body is never reported, even deep inside.
    Box("static", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, "OnTable", false);
    Steps(5);
    EXPECT_TRUE(Log(zone).empty());
    box->transform().SetPosition({0.6f, 0.6f, 0});
    Steps(2);
    ASSERT_FALSE(Log(zone).empty());
    EXPECT_EQ("Enter:box", Log(zone).front());
}

TEST_F(PhysicsTrigger, EndingInsideStillReportsOneExit) {
    enum class End { Deactivate, DisableCollider, Destroy, DeactivateZone };
    struct Case {
        End end;
        const char* name;
    };
    const Case cases[] = {{End::Deactivate, "deactivate"},
                          {End::DisableCollider, "disable"},
                          {End::Destroy, "destroy"},
                          {End::DeactivateZone, "zone"}};
    Ground();
    std::vector<std::string> journal;
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject* zone = Zone(std::string("zone-") + c.name, {x, 1, 0}, {4, 2, 4});
        GameObject* box =
            Box(std::string("box-") + c.name, {x, 0.5f, 0}, {1, 1, 1}, "OnTable", true);
        box->AddComponent<TriggerLog>()->journal = &journal;
        zone->GetComponent<TriggerLog>()->journal = &journal;
        x += 10.0f;
        Steps(150);
        // Asleep on the ground, still reported every step.
        ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
        EXPECT_EQ(150u, journal.size() / 2);

        journal.clear();
        switch (c.end) {
            case End::Deactivate:
                box->SetActive(false);
                break;
            case End::DisableCollider:
                box->GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case End::Destroy:
                rt.Destroy(box);
                break;
            case End::DeactivateZone:
                zone->SetActive(false);
                break;
        }
        Steps(3);
        const std::string zn = zone->name();
        const std::string bn = std::string("box-") + c.name;
        // Destruction happens at the end of the frame, so one more step still sees the box.
        const std::vector<std::string> last = {zn + " Exit:" + bn, bn + " Exit:" + zn};
        ASSERT_GE(journal.size(), 2u);
        EXPECT_EQ(last, std::vector<std::string>(journal.end() - 2, journal.end()));
        for (size_t i = 0; i + 2 < journal.size(); ++i) {
            EXPECT_EQ(std::string::npos, journal[i].find("Exit")) << journal[i];
        }
    }
}

// What the capture trigger over a hole does: an object that enters goes to the capture layer,
// one that leaves goes back to its resting layer.
class Capture : public Component {
  public:
    int enterLayer = 0;
    int exitLayer = 0;
    int enters = 0;
    int exits = 0;
    float exitHeight = 0.0f;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().CompareTag("FallingObject")) {
            ++enters;
            other.gameObject().SetLayer(enterLayer);
        }
    }
    void OnTriggerExit(Collider& other) override {
        if (other.gameObject().CompareTag("FallingObject")) {
            ++exits;
            exitHeight = other.transform().position().y;
            other.gameObject().SetLayer(exitLayer);
        }
    }
};

// A hole passing over an object captures it and moves on while the object has sunk partly
// below the ground: the exit must come, and the object must end back on the ground.
TEST_F(PhysicsTrigger, ObjectLeftBehindPartlyBelowGroundGetsItsExit) {
    Ground();
    GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, "OnTable", true);
    box->SetTag("FallingObject");
    GameObject* hole = rt.CreateObject("hole");
    hole->SetLayer(Layer("Ignore Raycast"));
    hole->transform().SetPosition({-4, 0, 0});
    auto* cyl = hole->AddComponent<CylinderCollider>();
    cyl->isTrigger = true;
    cyl->radius = 1.5f;
    cyl->height = 6.0f;
    auto* capture = hole->AddComponent<Capture>();
    capture->enterLayer = Layer("InHole11");
    capture->exitLayer = Layer("OnTable");
    Steps(100);
    for (int i = 0; i < 50; ++i) {  // 10 units per second along +x
        hole->transform().Translate({0.2f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(1, capture->enters);
    ASSERT_EQ(1, capture->exits);
    EXPECT_LT(capture->exitHeight, 0.3f);   // partly below the ground top at y = 0
    EXPECT_GT(capture->exitHeight, -0.5f);  // but not yet all of it
    EXPECT_EQ(Layer("OnTable"), box->layer());
    Steps(100);
    EXPECT_NEAR(0.5f, box->transform().position().y, 0.05f);
}

TEST_F(PhysicsTrigger, CallbacksMayDestroyAndRelayerSafelyAndExitsComeFirst) {
    // Leaving one zone for another in one step: the exit is delivered before the enter.
    GameObject* a = Zone("a", {0, 0, 0}, {2, 2, 2});
    Zone("b", {10, 0, 0}, {2, 2, 2});
    GameObject* mover = Mover("m", {0, 0, 0}, false);
    Steps(3);
    mover->transform().SetPosition({10, 0, 0});
    Steps(1);
    const auto& log = Log(mover);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ("Exit:a", log[log.size() - 2]);
    EXPECT_EQ("Enter:b", log.back());
    EXPECT_EQ("Exit:m", Log(a).back());

    // A zone that destroys and relayers what enters it, among several arrivals in one step.
    class Killer : public Component {
      public:
        int layer = 0;
        void OnTriggerEnter(Collider& other) override {
            if (other.gameObject().name() == "doomed") {
                Runtime::Get().Destroy(&other.gameObject());
            } else {
                other.gameObject().SetLayer(layer);
                other.gameObject().SetActive(false);
            }
        }
    };
    GameObject* k = Zone("killer", {30, 0, 0}, {4, 4, 4});
    k->AddComponent<Killer>()->layer = Layer("InHole4");
    GameObject* doomed = Mover("doomed", {30, 0, 0}, false);
    GameObject* hidden = Mover("hidden", {30, 0.5f, 0}, true);
    ObjectRef<GameObject> doomedRef(doomed);
    Steps(3);
    EXPECT_FALSE(doomedRef);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(Layer("InHole4"), hidden->layer());
    const auto& klog = Log(k);
    EXPECT_EQ(1, std::count(klog.begin(), klog.end(), "Exit:hidden"));
    EXPECT_EQ(1, std::count(klog.begin(), klog.end(), "Exit:doomed"));
    EXPECT_EQ(0, std::count(klog.begin(), klog.end(), "Stay:hidden"));
}

TEST_F(PhysicsTrigger, TriggerOnABodyIgnoresThatBodyAndFollowsIt) {
    GameObject* car = Box("car", {0, 5, 0}, {2, 1, 4}, "OnTable", true);
    car->GetComponent<Rigidbody>()->useGravity = false;
    GameObject* sensor = rt.CreateObject("sensor");
    sensor->transform().SetParent(&car->transform(), false);
    sensor->transform().SetLocalPosition({0, 0, 3});
    auto* s = sensor->AddComponent<SphereCollider>();
    s->isTrigger = true;
    s->radius = 1.5f;  // overlaps the car's own box
    sensor->AddComponent<TriggerLog>();
    GameObject* post = Box("post", {0, 5, 20}, {1, 1, 1}, "OnTable", true);
    post->GetComponent<Rigidbody>()->isKinematic = true;
    // Static geometry above the car's path, within the sensor's reach: never reported.
    Box("beam", {0, 6.8f, 10}, {1, 1, 1}, "OnTable", false);
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    Steps(80);  // the sensor reaches the post once the car has moved about 15
    const auto& log = sensor->GetComponent<TriggerLog>()->events;
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "Enter:car"));
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "Enter:beam"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("Enter:post", log.front());
}

// Two bodiless assemblies, each with two overlapping triggers: triggers of different
// assemblies report each other, parts of one assembly do not.
TEST_F(PhysicsTrigger, BodilessTriggersReportOtherAssembliesOnly) {
    GameObject* roots[2];
    for (int i = 0; i < 2; ++i) {
        roots[i] = rt.CreateObject(i == 0 ? "holeA" : "holeB");
        roots[i]->transform().SetPosition({i * 0.5f, 0, 0});
        for (const char* part : {"core", "reach"}) {
            GameObject* go = rt.CreateObject(std::string(part) + (i == 0 ? "A" : "B"));
            go->transform().SetParent(&roots[i]->transform(), false);
            auto* s = go->AddComponent<SphereCollider>();
            s->isTrigger = true;
            go->AddComponent<TriggerLog>();
        }
    }
    Steps(2);
    const auto& log = rt.Find("coreA")->GetComponent<TriggerLog>()->events;
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "Enter:coreB"));
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "Enter:reachB"));
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "Enter:reachA"));
}

// A trigger against a turned body of many child boxes (a hole's rim has 64) hears exactly the
// children its shape touches: one part, a part and its neighbours, none from a gap or the middle.
TEST_F(PhysicsTrigger, TriggerHearsOnlyTheChildrenOfABodyItTouches) {
    GameObject* ring = rt.CreateObject("ring");
    ring->SetLayer(Layer("OnTable"));
    ring->transform().SetPosition({5, 1, -2});
    ring->transform().SetEulerAngles({0, 30, 0});
    ring->AddComponent<Rigidbody>()->isKinematic = true;
    std::vector<GameObject*> parts;
    for (int k = 0; k < 12; ++k) {
        GameObject* part = rt.CreateObject("part" + std::to_string(k));
        part->SetLayer(Layer("OnTable"));
        part->transform().SetParent(&ring->transform(), false);
        const float a = static_cast<float>(k) * 3.14159265f / 6.0f;
        part->transform().SetLocalPosition({3 * std::cos(a), 0, 3 * std::sin(a)});
        part->transform().SetLocalEulerAngles({0, -30.0f * static_cast<float>(k), 0});
        // 1.2 along the ring, which leaves gaps of about 0.37 between parts.
        part->AddComponent<BoxCollider>()->size = {0.4f, 1, 1.2f};
        parts.push_back(part);
    }
    GameObject* probe = rt.CreateObject("probe");
    auto* sphere = probe->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    auto* log = probe->AddComponent<TriggerLog>();
    auto at = [&](int k) { return parts[static_cast<size_t>(k)]->transform().position(); };
    struct Case {
        const char* what;
        Vector3 where;
        float radius;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"on one part", at(4), 0.15f, {"part4"}},
        {"between two parts", (at(7) + at(8)) * 0.5f, 0.15f, {}},
        {"a part and its neighbours", at(10), 1.2f, {"part10", "part11", "part9"}},
        {"the ring's middle", ring->transform().position(), 1.5f, {}},
    };
    for (const Case& c : cases) {
        probe->transform().SetPosition(c.where);
        sphere->radius = c.radius;
        Steps(2);
        log->events.clear();
        Steps(1);
        std::vector<std::string> heard;
        for (const std::string& e : log->events) {
            if (e.rfind("Stay:", 0) == 0) {
                heard.push_back(e.substr(5));
            }
        }
        std::sort(heard.begin(), heard.end());
        EXPECT_EQ(c.heard, heard) << c.what;
    }
}
