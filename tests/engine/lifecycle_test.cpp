#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

#include "common/recorder.h"
#include "engine/runtime.h"
#include "engine/scene/prefab.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct LifecycleTest : ::testing::Test {
    Journal j;  // outlives the runtime, whose teardown still records
    Runtime rt;
    void SetUp() override { Recorder::defaultJournal = &j; }
    void TearDown() override { Recorder::defaultJournal = nullptr; }
    size_t Count(const std::string& what) const { return std::count(j.begin(), j.end(), what); }
};

}  // namespace

TEST_F(LifecycleTest, CreationEnableStartUpdateInFrameOrder) {
    GameObject* go = rt.CreateObject("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ((Journal{"Awake", "OnEnable"}), j);
    j.clear();
    rt.Frame(0.02f);  // exactly one physics step, but the component has not started yet
    EXPECT_EQ((Journal{"Start", "Update", "LateUpdate"}), j);
    j.clear();
    rt.Frame(0.02f);
    EXPECT_EQ((Journal{"FixedUpdate", "Update", "LateUpdate"}), j);
}

TEST_F(LifecycleTest, StartRunsOnceAndOnTheFrameAfterInstantiation) {
    auto prefab = Prefab::FromFactory("p", [](GameObject& root) { root.AddComponent<Recorder>(); });
    // Instantiated from inside an Update: Start waits for the next frame.
    struct Spawner : Component {
        std::shared_ptr<Prefab> prefab;
        bool done = false;
        void Update() override {
            if (!done) {
                done = true;
                Runtime::Get().Instantiate(*prefab, {}, {});
            }
        }
    };
    rt.CreateObject("spawner")->AddComponent<Spawner>()->prefab = prefab;
    rt.Frame(kDt);
    // Nothing runs for a component before its Start, not even LateUpdate of the same frame.
    EXPECT_EQ((Journal{"Awake", "OnEnable"}), j);
    rt.RunFrames(5, kDt);
    EXPECT_EQ(1u, Count("Start"));
    EXPECT_EQ(1u, Count("Awake"));
    // Start precedes the first Update.
    auto start = std::find(j.begin(), j.end(), "Start");
    auto update = std::find(j.begin(), j.end(), "Update");
    EXPECT_LT(start, update);
}

// The runtime calls only the callbacks a type overrides; one inherited from a game base class
// counts, and components of different types keep their creation order within each callback.
TEST_F(LifecycleTest, CallbacksInheritedFromABaseStillRunInCreationOrder) {
    struct Ticking : Component {
        std::string name;
        Journal* journal = nullptr;
        void Update() override { journal->push_back(name + ":Update"); }
        void FixedUpdate() override { journal->push_back(name + ":FixedUpdate"); }
    };
    struct Inherits : Ticking {};
    struct LateOnly : Component {
        Journal* journal = nullptr;
        void LateUpdate() override { journal->push_back("late:LateUpdate"); }
    };
    Journal calls;
    GameObject* go = rt.CreateObject("a");
    auto* first = go->AddComponent<Inherits>();
    first->name = "inherits";
    first->journal = &calls;
    go->AddComponent<LateOnly>()->journal = &calls;
    auto* second = rt.CreateObject("b")->AddComponent<Ticking>();
    second->name = "ticking";
    second->journal = &calls;
    rt.Frame(0.02f);
    rt.Frame(0.02f);
    EXPECT_EQ(
        (Journal{"inherits:Update", "ticking:Update", "late:LateUpdate", "inherits:FixedUpdate",
                 "ticking:FixedUpdate", "inherits:Update", "ticking:Update", "late:LateUpdate"}),
        calls);
}

TEST_F(LifecycleTest, InactiveObjectsAreNotCreatedUntilActivated) {
    GameObject* parent = rt.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = rt.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Recorder>();
    rt.RunFrames(3, kDt);
    EXPECT_TRUE(j.empty());

    parent->SetActive(true);
    EXPECT_EQ((Journal{"Awake", "OnEnable"}), j);
    j.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ((Journal{"OnDisable", "OnEnable"}), j);
    // Disabling the component alone also toggles enable callbacks.
    j.clear();
    child->GetComponent<Recorder>()->SetEnabled(false);
    rt.Frame(kDt);
    EXPECT_EQ((Journal{"OnDisable"}), j);
}

// Frames in which nothing wakes skip the search for components to start; whatever wakes a
// waiting component must still start it on the next frame, however long it waited.
TEST(LifecycleStart, AWaitingComponentStartsTheFrameAfterWhateverWakesIt) {
    struct Case {
        const char* name;
        // Makes `child` (with its component) wait, inactive or disabled, under `parent`.
        std::function<void(GameObject& parent, GameObject& child, Component& c)> hold;
        std::function<void(Runtime& rt, GameObject& parent, GameObject& child, Component& c)> wake;
    };
    const Case cases[] = {
        {"the parent activated", [](GameObject& p, GameObject&, Component&) { p.SetActive(false); },
         [](Runtime&, GameObject& p, GameObject&, Component&) { p.SetActive(true); }},
        {"the object itself activated",
         [](GameObject&, GameObject& ch, Component&) { ch.SetActive(false); },
         [](Runtime&, GameObject&, GameObject& ch, Component&) { ch.SetActive(true); }},
        {"moved under an active parent",
         [](GameObject& p, GameObject&, Component&) { p.SetActive(false); },
         [](Runtime& rt, GameObject&, GameObject& ch, Component&) {
             ch.transform().SetParent(&rt.CreateObject("other")->transform());
         }},
        {"the component enabled",
         [](GameObject&, GameObject&, Component& c) { c.SetEnabled(false); },
         [](Runtime&, GameObject&, GameObject&, Component& c) { c.SetEnabled(true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Journal j;
        Runtime rt;
        GameObject* parent = rt.CreateObject("parent");
        GameObject* child = rt.CreateObject("child");
        child->transform().SetParent(&parent->transform());
        rt.CreateObject("awake")
            ->AddComponent<Recorder>();  // started at once, keeps nothing waiting
        auto* waiting = child->AddComponent<Recorder>();
        waiting->journal = &j;
        k.hold(*parent, *child, *waiting);
        rt.RunFrames(3, kDt);
        j.clear();
        k.wake(rt, *parent, *child, *waiting);
        rt.Frame(kDt);
        EXPECT_EQ(1, std::count(j.begin(), j.end(), "Start"));
        EXPECT_EQ(1, std::count(j.begin(), j.end(), "Update"));
    }
}

// Trigger events reach only the components whose type overrides them; a hook inherited from a
// game base class counts, and a component made outside AddComponent hears everything.
TEST(LifecycleStart, ComponentsKnowWhichTriggerHooksTheirTypeOverrides) {
    struct Stays : Component {
        void OnTriggerStay(Collider&) override {}
    };
    struct InheritsStay : Stays {
        void Update() override {}
    };
    struct EntersAndExits : Component {
        void OnTriggerEnter(Collider&) override {}
        void OnTriggerExit(Collider&) override {}
    };
    Runtime rt;
    GameObject* go = rt.CreateObject("a");
    const struct {
        Component* c;
        bool enter, stay, exit;
    } cases[] = {
        {go->AddComponent<Recorder>(), false, false, false},
        {go->AddComponent<Stays>(), false, true, false},
        {go->AddComponent<InheritsStay>(), false, true, false},
        {go->AddComponent<EntersAndExits>(), true, false, true},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(k.enter, k.c->Overrides(kCallsTriggerEnter));
        EXPECT_EQ(k.stay, k.c->Overrides(kCallsTriggerStay));
        EXPECT_EQ(k.exit, k.c->Overrides(kCallsTriggerExit));
    }
    Stays loose;
    EXPECT_TRUE(loose.Overrides(kCallsTriggerEnter) && loose.Overrides(kCallsTriggerExit));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndObjectRefsSeeItGone) {
    GameObject* go = rt.CreateObject("doomed");
    auto* rec = go->AddComponent<Recorder>();
    GameObject* child = rt.CreateObject("child");
    child->transform().SetParent(&go->transform());
    ObjectRef<GameObject> ref(go);
    ObjectRef<Recorder> cref(rec);
    ObjectRef<GameObject> childRef(child);
    rt.Frame(0.001f);
    j.clear();

    struct Killer : Component {
        GameObject* victim = nullptr;
        bool seenAliveAfterDestroy = false;
        void Update() override {
            if (victim) {
                Runtime::Get().Destroy(victim);
                seenAliveAfterDestroy = victim->IsAlive();
                victim = nullptr;
            }
        }
    };
    auto* killer = rt.CreateObject("killer")->AddComponent<Killer>();
    killer->victim = go;
    rt.Frame(0.01f);  // no physics step; killer starts and destroys in this frame
    EXPECT_TRUE(killer->seenAliveAfterDestroy);
    EXPECT_EQ(nullptr, ref);
    EXPECT_EQ(nullptr, cref);
    EXPECT_EQ(nullptr, childRef);  // children go with their parent
    EXPECT_EQ(nullptr, rt.Find("doomed"));
    EXPECT_EQ(nullptr, rt.FindObjectOfType<Recorder>());
    // The destroyed object still got its frame, then disable and destroy, once.
    EXPECT_EQ((Journal{"Update", "LateUpdate", "OnDisable", "OnDestroy"}), j);
    rt.RunFrames(2, kDt);
    EXPECT_EQ(1u, Count("OnDestroy"));
}

TEST_F(LifecycleTest, FindSkipsInactiveUnlessAsked) {
    GameObject* a = rt.CreateObject("a");
    auto* rec = a->AddComponent<Recorder>();
    a->SetActive(false);
    EXPECT_EQ(nullptr, rt.FindObjectOfType<Recorder>());
    EXPECT_EQ(rec, rt.FindObjectOfType<Recorder>(true));
    a->SetActive(true);
    EXPECT_EQ(rec, rt.FindObjectOfType<Recorder>());
}

TEST_F(LifecycleTest, ComponentQueriesAcrossTheHierarchy) {
    GameObject* root = rt.CreateObject("root");
    auto* top = root->AddComponent<Recorder>();
    GameObject* mid = rt.CreateObject("mid");
    mid->transform().SetParent(&root->transform());
    GameObject* leaf = rt.CreateObject("leaf");
    leaf->transform().SetParent(&mid->transform());
    auto* low = leaf->AddComponent<Recorder>();

    EXPECT_EQ(top, leaf->GetComponentInParent<Recorder>() == low ? top : nullptr);
    EXPECT_EQ(top, mid->GetComponentInParent<Recorder>());
    EXPECT_EQ((std::vector<Recorder*>{top, low}), root->GetComponentsInChildren<Recorder>());
    mid->SetActive(false);
    EXPECT_EQ((std::vector<Recorder*>{top}), root->GetComponentsInChildren<Recorder>());
    EXPECT_EQ((std::vector<Recorder*>{top, low}), root->GetComponentsInChildren<Recorder>(true));
    EXPECT_EQ(&leaf->transform(), root->transform().Find("leaf"));
}

// Each object's activity is asked after every change, so that a kept answer that a change
// should have dropped shows; parents' enable callbacks ask their children's too.
TEST_F(LifecycleTest, ActivityFollowsEveryChangeAboveAnObject) {
    struct AsksBelow : Component {
        GameObject* below = nullptr;
        std::vector<bool> heard;
        void OnEnable() override {
            if (below) {
                heard.push_back(below->activeInHierarchy());
            }
        }
    };
    GameObject* a = rt.CreateObject("a");
    GameObject* b = rt.CreateObject("b");
    GameObject* c = rt.CreateObject("c");
    GameObject* d = rt.CreateObject("d");
    b->transform().SetParent(&a->transform());
    c->transform().SetParent(&b->transform());
    auto* asks = b->AddComponent<AsksBelow>();
    asks->below = c;
    const std::vector<GameObject*> all{a, b, c, d};
    auto walked = [](const GameObject* go) {
        for (const Transform* t = &go->transform(); t; t = t->parent()) {
            if (!t->gameObject().activeSelf() || t->gameObject().IsBuilding()) {
                return false;
            }
        }
        return true;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"a off", [&] { a->SetActive(false); }},
        {"a on", [&] { a->SetActive(true); }},
        {"d off", [&] { d->SetActive(false); }},
        {"c under d", [&] { c->transform().SetParent(&d->transform()); }},
        {"b under d", [&] { b->transform().SetParent(&d->transform()); }},
        {"d on", [&] { d->SetActive(true); }},
        {"b to the top", [&] { b->transform().SetParent(nullptr); }},
        {"b building", [&] { b->SetBuilding(true); }},
        {"c under b", [&] { c->transform().SetParent(&b->transform()); }},
        {"b built", [&] { b->SetBuilding(false); }},
        {"a off, b from the top under it",
         [&] {
             a->SetActive(false);
             b->transform().SetParent(&a->transform());
         }},
        {"a on again", [&] { a->SetActive(true); }},
    };
    for (const auto& [what, change] : steps) {
        change();
        for (const GameObject* go : all) {
            EXPECT_EQ(walked(go), go->activeInHierarchy()) << what << ": " << go->name();
        }
    }
    // Each time b woke (with a, with d, with a again) c had woken before b heard of it.
    EXPECT_EQ((std::vector<bool>{true, true, true}), asks->heard);
    // A destroyed child leaves its inactive parent.
    a->SetActive(false);
    rt.Destroy(c);
    rt.Frame(kDt);
    EXPECT_FALSE(b->activeInHierarchy());
}

TEST(Transform, WorldAndLocalPoses) {
    Runtime rt;
    GameObject* parent = rt.CreateObject("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = rt.CreateObject("c");
    child->transform().SetPosition({10, 0, 5});
    child->transform().SetParent(&parent->transform());  // keeps its world pose
    EXPECT_NEAR(10.0f, child->transform().position().x, 1e-5f);
    EXPECT_NEAR(5.0f, child->transform().position().z, 1e-5f);
    EXPECT_NEAR(-2.5f, child->transform().localPosition().x, 1e-5f);
    EXPECT_NEAR(0.5f, child->transform().localScale().x, 1e-5f);

    GameObject* other = rt.CreateObject("o");
    other->transform().SetLocalPosition({0, 0, 1});
    other->transform().SetParent(&parent->transform(), false);  // keeps its local values
    // Heading 90 turns local +z to world +x, scaled by 2.
    EXPECT_NEAR(12.0f, other->transform().position().x, 1e-5f);
    EXPECT_NEAR(90.0f, other->transform().eulerAngles().y, 1e-3f);
    // Forward of heading 0 is +z, of heading 90 is +x.
    EXPECT_NEAR(1.0f, parent->transform().forward().x, 1e-5f);
}

// Turns about one axis are made once for a zero angle; the result must still be the one the
// three axis turns give, bit for bit, a negative zero included.
TEST(Quaternion, EulerIsTheProductOfItsAxisTurnsBitForBit) {
    auto bits = [](const Quaternion& q) {
        return std::vector<std::uint32_t>{
            std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
            std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    const float angles[] = {0.0f, -0.0f, 90.0f, -37.5f, 1e-30f, 359.9f};
    for (float x : angles) {
        for (float y : angles) {
            for (float z : angles) {
                const Quaternion composed = Quaternion::AngleAxis(y, Vector3::Up()) *
                                            Quaternion::AngleAxis(x, Vector3::Right()) *
                                            Quaternion::AngleAxis(z, Vector3::Forward());
                EXPECT_EQ(bits(composed), bits(Quaternion::Euler(x, y, z)))
                    << x << " " << y << " " << z;
            }
        }
    }
}
