#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/prefab.h"
#include "physics_fixture.h"

using namespace engine;
using testing_support::PhysicsFixture;

namespace {

struct PhysicsBody : PhysicsFixture {
    // Four walls on `layer` around (x, 0, 0), 3 wide inside, from y = -40 up to the ground.
    void Ring(const char* layer, float x) {
        const float h = 40.0f;
        Box("ring+x", {x + 2.0f, -h / 2, 0}, {1, h, 5}, layer, false);
        Box("ring-x", {x - 2.0f, -h / 2, 0}, {1, h, 5}, layer, false);
        Box("ring+z", {x, -h / 2, 2.0f}, {5, h, 1}, layer, false);
        Box("ring-z", {x, -h / 2, -2.0f}, {5, h, 1}, layer, false);
    }
};

}  // namespace

TEST_F(PhysicsBody, RestingBoxSleepsOnTheGround) {
    Ground();
    GameObject* box = Box("box", {3, 0.6f, 0}, {1, 1, 1}, "OnTable", true);
    Steps(200);
    EXPECT_NEAR(0.5f, box->transform().position().y, 0.02f);
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
}

// The central trick: an object moved to a capture layer no longer rests on the ground and drops
// into the pipe of its own number, whose walls hold it; another hole's pipe does not.
TEST_F(PhysicsBody, CaptureLayerDropsThroughGroundIntoItsOwnPipe) {
    struct Case {
        const char* layer;
        float x;
        bool held;
        GameObject* box = nullptr;
    };
    Case cases[] = {{"InHole1", 0.0f, true}, {"InHole2", 20.0f, false}};
    Ground();
    for (Case& c : cases) {
        Ring("Hole1", c.x);
        c.box = Box(c.layer, {c.x, 0.5f, 0}, {1, 1, 1}, "OnTable", true);
    }
    Steps(150);
    for (Case& c : cases) {
        // Asleep first: the wake-up on a layer change is part of what is shown.
        ASSERT_TRUE(c.box->GetComponent<Rigidbody>()->IsSleeping()) << c.layer;
        c.box->SetLayer(Layer(c.layer));
    }
    Steps(1);
    for (Case& c : cases) {
        c.box->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});  // towards the +x wall
    }
    Steps(49);  // one second of game time since the layer change
    for (const Case& c : cases) {
        const Vector3 p = c.box->transform().position();
        EXPECT_LT(p.y, -0.6f) << c.layer;  // all of it below the ground's top
        // The wall's inner face is 1.5 from the ring's centre; the box is 1 wide.
        if (c.held) {
            EXPECT_LT(p.x - c.x, 1.05f) << c.layer;
        } else {
            EXPECT_GT(p.x - c.x, 1.5f) << c.layer;
        }
    }
}

TEST_F(PhysicsBody, LayerChangeTakesEffectAtTheNextStep) {
    Ground();
    GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, "OnTable", true);
    Steps(100);
    box->SetLayer(Layer("InHole3"));
    box->SetLayer(Layer("OnTable"));  // changed back before any step: nothing happens
    Steps(25);
    EXPECT_NEAR(0.5f, box->transform().position().y, 0.02f);
    // A layer outside the table touches nothing.
    box->SetLayer(40);
    Steps(25);
    EXPECT_LT(box->transform().position().y, -0.5f);
}

TEST_F(PhysicsBody, CompoundChildrenFilterByTheirOwnLayers) {
    // One body, two colliders on child objects: only the part over the "hole" changes layer,
    // so the body tips over the rim instead of dropping flat.
    Ground();
    GameObject* root = rt.CreateObject("plank");
    root->transform().SetPosition({0, 0.25f, 0});
    root->AddComponent<Rigidbody>();
    GameObject* parts[2];
    // Left part from x = -2 to 0, the longer right part from 0 to 3: the centre of mass lies
    // over the right part.
    for (int i = 0; i < 2; ++i) {
        parts[i] = rt.CreateObject(i == 0 ? "left" : "right");
        parts[i]->transform().SetParent(&root->transform(), false);
        parts[i]->transform().SetLocalPosition({i == 0 ? -1.0f : 1.5f, 0, 0});
        parts[i]->SetLayer(Layer("OnTable"));
        parts[i]->AddComponent<BoxCollider>()->size = {i == 0 ? 2.0f : 3.0f, 0.5f, 1};
    }
    Steps(50);
    EXPECT_NEAR(0.25f, root->transform().position().y, 0.02f);
    parts[1]->SetLayer(Layer("InHole1"));
    Steps(30);
    EXPECT_LT(root->transform().TransformPoint({3, 0, 0}).y, -0.5f);   // right end went down
    EXPECT_LT(root->transform().up().y, 0.95f);                        // it tipped
    EXPECT_GT(root->transform().TransformPoint({-2, 0, 0}).y, -0.1f);  // over the left's rim
}

TEST_F(PhysicsBody, KinematicBodyFollowsItsTransformAndPushes) {
    Ground();
    GameObject* pusher = Box("pusher", {-3, 1, 0}, {1, 2, 3}, "OnTable", true);
    pusher->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, "OnTable", true);
    Steps(100);
    for (int i = 0; i < 100; ++i) {
        pusher->transform().Translate({0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(2.0f, pusher->transform().position().x, 1e-4f);
    EXPECT_GT(box->transform().position().x, 2.4f);
    EXPECT_FALSE(pusher->GetComponent<Rigidbody>()->IsSleeping());
}

// The same scene twice, with bodies of every shape piling up, layer changes and a trigger,
// gives the same bits.
TEST(PhysicsDeterminism, TwoRunsGiveBitIdenticalPositions) {
    auto run = [] {
        Runtime rt{RuntimeOptions{SINKHOLE_ASSET_DIR, 0}};
        const int onTable = rt.layers().NameToLayer("OnTable");
        GameObject* ground = rt.CreateObject("ground");
        ground->transform().SetPosition({0, -5, 0});
        ground->SetLayer(rt.layers().NameToLayer("Ground"));
        ground->AddComponent<BoxCollider>()->size = {100, 10, 100};
        GameObject* zone = rt.CreateObject("zone");
        zone->transform().SetPosition({0, 1, 0});
        auto* zc = zone->AddComponent<SphereCollider>();
        zc->isTrigger = true;
        zc->radius = 2;
        std::vector<GameObject*> bodies;
        for (int i = 0; i < 40; ++i) {
            GameObject* go = rt.CreateObject("b" + std::to_string(i));
            go->SetLayer(onTable);
            go->transform().SetPosition({static_cast<float>(i % 5) * 0.7f - 1.4f,
                                         1.0f + static_cast<float>(i) * 0.6f,
                                         static_cast<float>(i % 3) * 0.5f - 0.5f});
            go->transform().SetEulerAngles(
                {static_cast<float>(i * 17), static_cast<float>(i * 31), 0});
            switch (i % 4) {
                case 0:
                    go->AddComponent<BoxCollider>()->size = {0.8f, 0.5f, 0.6f};
                    break;
                case 1:
                    go->AddComponent<SphereCollider>()->radius = 0.35f;
                    break;
                case 2:
                    go->AddComponent<CapsuleCollider>()->direction = i % 3;
                    break;
                default:
                    go->AddComponent<CylinderCollider>()->radius = 0.3f;
                    break;
            }
            go->AddComponent<Rigidbody>()->mass = 1.0f + static_cast<float>(i % 3);
            bodies.push_back(go);
        }
        std::vector<float> out;
        for (int step = 0; step < 250; ++step) {
            if (step == 120) {
                for (size_t i = 0; i < bodies.size(); i += 7) {
                    bodies[i]->SetLayer(rt.layers().NameToLayer("InHole2"));
                }
            }
            zone->transform().Translate({0.02f, 0, 0});
            rt.Frame(0.02f);
        }
        for (GameObject* go : bodies) {
            const Vector3 p = go->transform().position();
            const Quaternion q = go->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return out;
    };
    const std::vector<float> a = run();
    const std::vector<float> b = run();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
}

TEST_F(PhysicsBody, BodiesCollidersLayersAndTagsComeFromContent) {
    RegisterPhysicsComponents(rt.content());
    Ground();
    auto prefab = Prefab::FromJson("crate.json", nlohmann::json::parse(R"({
        "name": "Crate", "tag": "FallingObject", "layer": "OnTable",
        "components": [
            {"type": "Rigidbody", "mass": 3, "useGravity": true, "isKinematic": false},
            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2]},
            {"type": "CapsuleCollider", "radius": 0.2, "height": 1, "direction": 2,
             "isTrigger": true}
        ]})"));
    GameObject* crate = rt.Instantiate(*prefab, {0, 3, 0}, Quaternion::Identity());
    ASSERT_NE(nullptr, crate);
    EXPECT_EQ("FallingObject", crate->tag());
    EXPECT_EQ(Layer("OnTable"), crate->layer());
    EXPECT_FLOAT_EQ(3.0f, crate->GetComponent<Rigidbody>()->mass);
    auto* box = crate->GetComponent<BoxCollider>();
    EXPECT_EQ((Vector3{2, 1, 2}), box->size);
    EXPECT_EQ(crate->GetComponent<Rigidbody>(), box->attachedRigidbody());
    EXPECT_TRUE(crate->GetComponent<CapsuleCollider>()->isTrigger);
    Steps(150);
    // The box's centre sits half a unit above the object's origin, so the origin rests on the
    // ground.
    EXPECT_NEAR(0.0f, crate->transform().position().y, 0.03f);
    EXPECT_NEAR(1.0f, box->bounds().max().y, 0.03f);
}

TEST_F(PhysicsBody, ScaleAndRemovalOfTheBodyFollowTheObject) {
    Ground();
    GameObject* box = Box("box", {0, 2, 0}, {1, 1, 1}, "OnTable", true);
    box->transform().SetLocalScale({2, 2, 2});
    Steps(100);
    EXPECT_NEAR(1.0f, box->transform().position().y, 0.03f);
    // Without its body the collider stays where it is, as a static one.
    box->GetComponent<Rigidbody>()->SetEnabled(false);
    Steps(5);
    EXPECT_EQ(nullptr, box->GetComponent<BoxCollider>()->attachedRigidbody());
    GameObject* falling = Box("falling", {0, 4, 0}, {1, 1, 1}, "OnTable", true);
    Steps(100);
    EXPECT_NEAR(2.5f, falling->transform().position().y, 0.03f);
}

TEST_F(PhysicsBody, CollidersAndBodiesThatComeAndGoLeaveTheOthersInPlace) {
    Ground();
    // Bodies and static boxes in turn along x; some go between steps, one of them before it
    // was ever placed, while others come.
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 8; ++i) {
        boxes.push_back(
            Box("box" + std::to_string(i), {4.0f * i, 2, 0}, {1, 1, 1}, "OnTable", i % 2 == 0));
    }
    Steps(1);
    GameObject* never = Box("never", {40, 2, 0}, {1, 1, 1}, "OnTable", true);
    for (int i : {1, 2, 5}) {
        rt.Destroy(boxes[static_cast<size_t>(i)]);
    }
    rt.Destroy(never);
    rt.DestroyPendingNow();
    GameObject* late = Box("late", {44, 2, 0}, {1, 1, 1}, "OnTable", true);
    Steps(100);
    const struct {
        float x;
        GameObject* there;  // null: nothing but the ground
    } cases[] = {{0, boxes[0]}, {4, nullptr},   {8, nullptr},   {12, boxes[3]}, {16, boxes[4]},
                 {20, nullptr}, {24, boxes[6]}, {28, boxes[7]}, {40, nullptr},  {44, late}};
    for (const auto& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.x, 10, 0}, {0, -1, 0}, hit)) << c.x;
        if (c.there) {
            EXPECT_EQ(c.there, &hit.collider->gameObject()) << c.x;
            // Bodies fell onto the ground; statics stayed where they were put.
            const bool body = c.there->GetComponent<Rigidbody>() != nullptr;
            EXPECT_NEAR(body ? 0.5f : 2.0f, c.there->transform().position().y, 0.03f) << c.x;
        } else {
            EXPECT_EQ("Ground", hit.collider->gameObject().name()) << c.x;
        }
    }
}

TEST_F(PhysicsBody, AColliderFollowsItsObjectWithAndWithoutItsBody) {
    Ground();
    GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, "OnTable", true);
    auto hitAt = [](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit) ? hit.collider->gameObject().name()
                                                             : std::string();
    };
    Steps(30);
    // Static once its body is off, with the body again once it is back: moved by game code
    // either way, it is found where it was put.
    const struct {
        bool body;
        float x;
    } cases[] = {{false, 10}, {false, 12}, {true, 20}, {true, 24}, {false, 30}};
    float was = 0;
    for (const auto& c : cases) {
        box->GetComponent<Rigidbody>()->SetEnabled(c.body);
        Steps(1);
        box->transform().SetPosition({c.x, 0.5f, 0});
        Steps(1);
        EXPECT_EQ("box", hitAt(c.x)) << c.x;
        EXPECT_EQ("Ground", hitAt(was)) << c.x;
        was = c.x;
    }
}
