// A watch on a transform hears every change of it and of the transforms above it, wherever the
// transform is moved in the hierarchy, and nothing else; it is told when scales may have
// changed, and the version rises with each change.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/runtime.h"

using namespace engine;

namespace {

struct Heard final : TransformWatch {
    std::vector<const Transform*> origins;
    bool rescaled = false;  // told by any of them
    void TransformChanged(const Transform& origin, bool scales) override {
        origins.push_back(&origin);
        rescaled = rescaled || scales;
    }
};

struct TransformWatchTest : ::testing::Test {
    Heard watch;  // outlives the objects, should a check stop the test early
    Runtime rt{RuntimeOptions{SINKHOLE_ASSET_DIR, 0}};
    Transform& Make(const char* name, Transform* parent = nullptr) {
        Transform& t = rt.CreateObject(name)->transform();
        if (parent) {
            t.SetParent(parent);
        }
        return t;
    }
};

}  // namespace

TEST_F(TransformWatchTest, HearsItselfAndEveryTransformAboveWhereverItIsMoved) {
    Transform& root = Make("root");
    Transform& mid = Make("mid", &root);
    Transform& leaf = Make("leaf", &mid);
    Transform& sibling = Make("sibling", &mid);
    Transform& otherRoot = Make("otherRoot");
    leaf.AddWatch(watch);

    struct Case {
        const char* change;
        std::function<void()> apply;
        const Transform* origin;  // null: the watch must hear nothing
        bool rescaled;
    };
    const Case cases[] = {
        {"own position",
         [&] {
             leaf.SetLocalPosition({1, 0, 0});
         },
         &leaf, false},
        {"parent's rotation",
         [&] {
             mid.SetRotation(Quaternion::Euler({0, 30, 0}));
         },
         &mid, false},
        {"root's scale",
         [&] {
             root.SetLocalScale({2, 2, 2});
         },
         &root, true},
        {"a sibling",
         [&] {
             sibling.SetLocalPosition({3, 0, 0});
         },
         nullptr, false},
        {"moved under another root", [&] { mid.SetParent(&otherRoot, false); }, &mid, true},
        {"the old root",
         [&] {
             root.SetLocalPosition({0, 5, 0});
         },
         nullptr, false},
        {"the new root",
         [&] {
             otherRoot.SetLocalPosition({0, 5, 0});
         },
         &otherRoot, false},
        {"taken out of the hierarchy", [&] { leaf.SetParent(nullptr); }, &leaf, true},
        {"the former parent",
         [&] {
             mid.SetLocalPosition({0, 1, 0});
         },
         nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        watch.origins.clear();
        watch.rescaled = false;
        const unsigned long long before = leaf.version();
        c.apply();
        if (c.origin) {
            ASSERT_FALSE(watch.origins.empty());
            EXPECT_EQ(watch.origins.back(), c.origin);
            EXPECT_EQ(watch.rescaled, c.rescaled);
            EXPECT_GT(leaf.version(), before);
        } else {
            EXPECT_TRUE(watch.origins.empty());
            EXPECT_EQ(leaf.version(), before);
        }
    }
    leaf.RemoveWatch(watch);
    watch.origins.clear();
    leaf.SetLocalPosition({2, 0, 0});
    EXPECT_TRUE(watch.origins.empty());
}

TEST_F(TransformWatchTest, VersionRisesWhenTheNewParentsVersionIsLower) {
    // A parent changed many times, then one changed once: the sum of the chain would fall.
    Transform& busy = Make("busy");
    for (int i = 0; i < 10; ++i) {
        busy.SetLocalPosition({static_cast<float>(i), 0, 0});
    }
    Transform& calm = Make("calm");
    Transform& child = Make("child", &busy);
    for (bool stays : {false, true}) {
        const unsigned long long before = child.version();
        child.SetParent(stays ? &busy : &calm, stays);
        EXPECT_GT(child.version(), before);
    }
}
