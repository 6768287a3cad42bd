/*
 * Compares a ModelCache that lives through a series of scene changes with a new one built after
 * each of them. SceneDrawables supplies the parallel lists of renderers and transforms, Match ties
 * the cache to them, and Model and Changed are then asked by index into those lists. Equal
 * matrices show that no kept model is stale, and Changed shows that no model was worked out
 * without need.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/model_cache.h"
#include "engine/render/scene_drawables.h"
#include "engine/runtime.h"

using namespace engine;

// After each change to the scene, every kept model is the one a cache that never kept anything
// works out, and only the renderers the change reached are worked out again.
TEST(ModelCache, KeptModelsFollowEveryChange) {
    Runtime rt;
    GameObject* parent = rt.CreateObject("parent");
    GameObject* child = rt.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    child->transform().SetLocalPosition({1, 2, 3});
    auto* inChild = child->AddComponent<MeshRenderer>();
    GameObject* other = rt.CreateObject("other");
    other->transform().SetLocalScale({2, 1, 3});
    auto* inOther = other->AddComponent<MeshRenderer>();
    inOther->center = {0, 0.5f, 0};
    GameObject* still = rt.CreateObject("still");
    still->AddComponent<MeshRenderer>();

    SceneDrawables drawables;
    ModelCache kept;
    drawables.Refresh(rt);
    // Must come before the first Model call, which takes an index into the lists given here.
    kept.Match(drawables.renderers(), drawables.transforms());
    for (std::size_t i = 0; i < drawables.renderers().size(); ++i) {
        kept.Model(i);
        EXPECT_TRUE(kept.Changed(i)) << "worked out the first time";
    }
    struct Step {
        const char* what;
        std::function<void()> change;
        // The renderers whose models must be worked out again in this step. A lone nullptr stands
        // for the last renderer in the list, which does not exist yet when the table is built.
        std::vector<const MeshRenderer*> changed;
    };
    // Each step starts from the scene the last one left: scaling the parent reaches both renderers
    // only because the other object was moved under it just before.
    const std::vector<Step> steps{
        {"nothing", [] {}, {}},
        {"a parent turned",
         [&] { parent->transform().SetRotation(Quaternion::Euler(0, 40, 0)); },
         {inChild}},
        {"an object moved",
         [&] {
             other->transform().SetPosition({5, 0, 1});
         },
         {inOther}},
        {"a renderer's size",
         [&] {
             inOther->size = {1, 2, 1};
         },
         {inOther}},
        {"a renderer's centre",
         [&] {
             inChild->center = {0, 1, 0};
         },
         {inChild}},
        {"an object moved under another",
         [&] { other->transform().SetParent(&parent->transform()); },
         {inOther}},
        {"a parent scaled",
         [&] {
             parent->transform().SetLocalScale({1, 3, 1});
         },
         {inChild, inOther}},
        {"an object destroyed",
         [&] {
             // Destroying a renderer's object shortens the list, yet the step expects no model to
             // be worked out again, so the kept ones must survive a new Match.
             rt.Destroy(child);
             rt.Frame(0.01f);
         },
         {}},
        {"a renderer added",
         [&] {
             still->AddComponent<MeshRenderer>()->size = {4, 4, 4};
         },
         {nullptr}},  // the new one, found after the first on the same object
    };
    for (const Step& step : steps) {
        step.change();
        // While the lists stand there is no new Match, and Model itself has to notice a move or a
        // new size.
        if (drawables.Refresh(rt)) {
            kept.Match(drawables.renderers(), drawables.transforms());
        }
        ModelCache fresh;
        fresh.Match(drawables.renderers(), drawables.transforms());
        const auto& renderers = drawables.renderers();
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            // Model is called before Changed, which tells whether the model had to be worked out
            // for this step.
            EXPECT_EQ(fresh.Model(i).m, kept.Model(i).m) << step.what << ", renderer " << i;
            const bool wanted = std::find(step.changed.begin(), step.changed.end(), renderers[i]) !=
                                    step.changed.end() ||
                                (step.changed == std::vector<const MeshRenderer*>{nullptr} &&
                                 i + 1 == renderers.size());
            EXPECT_EQ(wanted, kept.Changed(i)) << step.what << ", renderer " << i;
        }
    }
}
