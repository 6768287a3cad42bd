/*
 * Gives ClearAndDestroy a list of components in shuffled order with a null among them, then checks
 * that the list is empty, that the objects are gone and that an object outside the list survives.
 * The recorders write their callbacks to a shared journal, which is read after one frame to
 * compare the order of destruction.
 */
#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "common/recorder.h"
#include "engine/runtime.h"
#include "lobby/list_utils.h"

using testing_support::Journal;
using testing_support::Recorder;

TEST(ListUtilsTest, ClearAndDestroyDestroysEachObjectInListOrderAndEmptiesTheList) {
    engine::Runtime rt;
    Journal j;
    std::vector<Recorder*> made;
    for (const char* label : {"a", "b", "c"}) {
        auto* r = rt.CreateObject(label)->AddComponent<Recorder>();
        r->label = label;
        made.push_back(r);
    }
    engine::GameObject* bystander = rt.CreateObject("bystander");
    // Not creation order, with a hole that must be skipped.
    std::vector<Recorder*> list{made[2], nullptr, made[0], made[1]};
    // These references turn false once their objects are destroyed, whereas the raw pointers in
    // made must not be followed after the frame below.
    std::vector<engine::ObjectRef<engine::GameObject>> objects;
    for (Recorder* r : made) {
        r->journal = &j;
        objects.emplace_back(&r->gameObject());
    }

    sinkhole::ListUtils::ClearAndDestroy(list);
    EXPECT_TRUE(list.empty());
    rt.Frame(0.02f);
    Journal destroyed;
    std::copy_if(j.begin(), j.end(), std::back_inserter(destroyed),
                 [](const std::string& s) { return s.ends_with("OnDestroy"); });
    EXPECT_EQ((Journal{"c:OnDestroy", "a:OnDestroy", "b:OnDestroy"}), destroyed);
    for (const auto& go : objects) {
        EXPECT_FALSE(go);
    }
    EXPECT_TRUE(bystander->IsAlive());
}
