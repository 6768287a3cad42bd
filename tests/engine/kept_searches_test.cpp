/*
 * Checks that search results held between calls stay equal to what a fresh search of the runtime
 * gives. One test runs a list of scene changes, and after each it compares the held lists, element
 * by element and in order, with a new search. The other asks for the main camera after each change
 * to the cameras or their tags. Destroying an object takes effect only once a frame has run, so
 * both tests run one before looking again.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/kept_search.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_drawables.h"
#include "engine/runtime.h"
#include "engine/scene/prefab.h"

using namespace engine;

namespace {

// Adds const to each pointer, since vectors of `T*` and `const T*` are different types and could
// not be compared directly.
template <class T>
std::vector<const T*> Constant(const std::vector<T*>& found) {
    return {found.begin(), found.end()};
}

// The expected answer: it searches anew at each call and keeps the order the runtime gives.
template <class T>
std::vector<const T*> Found(const Runtime& rt) {
    std::vector<const T*> out;
    for (const T* c : rt.FindObjectsOfType<T>()) {
        out.push_back(c);
    }
    return out;
}

}  // namespace

// The drawables, and a kept search, are kept while nothing changes, and after each change that
// decides what a search finds they are the very lists a search gives, in its order.
TEST(SceneDrawables, KeptUntilWhatASearchFindsChanges) {
    Runtime rt;
    GameObject* parent = rt.CreateObject("parent");
    GameObject* child = rt.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<MeshRenderer>();
    GameObject* other = rt.CreateObject("other");
    auto* inOther = other->AddComponent<MeshRenderer>();
    other->AddComponent<GroundOpening>();
    GameObject* elsewhere = rt.CreateObject("elsewhere");
    // Holds the scene's only particle system, so that list stays empty until the prefab is
    // instantiated.
    const auto prefab = Prefab::FromFactory("p", [](GameObject& root) {
        root.AddComponent<MeshRenderer>();
        root.AddComponent<ParticleSystem>();
    });

    SceneDrawables drawables;
    KeptSearch<MeshRenderer> kept;
    EXPECT_EQ(Found<MeshRenderer>(rt), Constant(kept.Find(rt)));
    // The first refresh has nothing kept to reuse, so it must report a change.
    EXPECT_TRUE(drawables.Refresh(rt));
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on one another: `other` has two renderers by the time one is disabled, and
    // it moves while `parent` is still inactive from the step before.
    const std::vector<Step> steps{
        {"a renderer added to a bare object", [&] { elsewhere->AddComponent<MeshRenderer>(); }},
        {"a second renderer on an object with one", [&] { other->AddComponent<MeshRenderer>(); }},
        {"an object made", [&] { rt.CreateObject("new")->AddComponent<MeshRenderer>(); }},
        {"a prefab instantiated", [&] { rt.Instantiate(*prefab); }},
        {"a renderer disabled", [&] { inOther->SetEnabled(false); }},
        {"a renderer enabled again", [&] { inOther->SetEnabled(true); }},
        {"a parent deactivated", [&] { parent->SetActive(false); }},
        {"an object moved under an inactive parent",
         [&] { other->transform().SetParent(&parent->transform()); }},
        {"a parent activated again", [&] { parent->SetActive(true); }},
        {"an object destroyed",
         [&] {
             rt.Destroy(child);
             rt.Frame(0.01f);
         }},
    };
    for (const Step& step : steps) {
        // Must be false, which shows that the last refresh took in the whole change and that the
        // searches made since did not count as one.
        EXPECT_FALSE(drawables.Refresh(rt)) << "before " << step.what;
        step.change();
        EXPECT_TRUE(drawables.Refresh(rt)) << step.what;
        EXPECT_EQ(Found<MeshRenderer>(rt), drawables.renderers()) << step.what;
        EXPECT_EQ(Found<MeshRenderer>(rt), Constant(kept.Find(rt))) << step.what;
        EXPECT_EQ(Found<ParticleSystem>(rt), drawables.particleSystems()) << step.what;
        EXPECT_EQ(Found<GroundOpening>(rt), drawables.openings()) << step.what;
        for (size_t i = 0; i < drawables.renderers().size(); ++i) {
            // The transforms run parallel to the renderers, so one index serves both lists.
            EXPECT_EQ(&drawables.renderers()[i]->transform(), drawables.transforms()[i]);
        }
    }
    // Another runtime's objects are found afresh, whatever the count stands at.
    Runtime second;
    second.CreateObject("only")->AddComponent<MeshRenderer>();
    EXPECT_TRUE(drawables.Refresh(second));
    EXPECT_EQ(Found<MeshRenderer>(second), drawables.renderers());
    EXPECT_EQ(Found<MeshRenderer>(second), Constant(kept.Find(second)));
}

// The main camera follows cameras made, disabled and destroyed, and tags changed, between calls.
TEST(CameraMain, FollowsTheCamerasAndTheirTags) {
    Runtime rt;
    EXPECT_EQ(nullptr, Camera::main());
    auto* plain = rt.CreateObject("plain")->AddComponent<Camera>();
    // With no tagged camera, an untagged one serves.
    EXPECT_EQ(plain, Camera::main());
    GameObject* taggedObject = rt.CreateObject("tagged");
    auto* tagged = taggedObject->AddComponent<Camera>();
    // A second untagged camera does not displace the first.
    EXPECT_EQ(plain, Camera::main());
    // Only the tag changes here, with no camera made or enabled, and the answer must still move.
    taggedObject->SetTag(Camera::kMainTag);
    EXPECT_EQ(tagged, Camera::main());
    tagged->SetEnabled(false);
    EXPECT_EQ(plain, Camera::main());
    tagged->SetEnabled(true);
    EXPECT_EQ(tagged, Camera::main());
    rt.Destroy(taggedObject);
    rt.Frame(0.01f);
    EXPECT_EQ(plain, Camera::main());
}
