/*
 * The test compares the positions a listing keeps with those of the transforms, first through a
 * series of moves and then while entries leave and join. It ends by destroying the listing before
 * its objects, to show that an object can still move and be destroyed without it.
 */
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/falling_object_listing.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "world/falling_object.h"

using namespace engine;
using sinkhole::FallingObject;
using sinkhole::FallingObjectListing;

// The kept positions are the transforms' own after every kind of move, and an object that
// leaves the listing, or outlives it, can still be moved and destroyed.
TEST(FallingObjectListing, KeptPositionsFollowEveryMove) {
    Runtime rt;
    GameObject* parent = rt.CreateObject("parent");
    GameObject* elsewhere = rt.CreateObject("elsewhere");
    elsewhere->transform().SetPosition({100, 0, 0});
    auto* fo = rt.CreateObject("a")->AddComponent<FallingObject>();
    fo->transform().SetParent(&parent->transform());
    auto* other = rt.CreateObject("b")->AddComponent<FallingObject>();
    // Held by pointer so that the test can end the listing while the runtime and its objects live
    // on.
    auto listing = std::make_unique<FallingObjectListing>();
    listing->Add(*fo);
    listing->Add(*other);
    // Looks the entry up afresh on every call, so no reference into the listing is kept across
    // changes.
    auto kept = [&] { return listing->entries()[0].Position(); };
    struct Move {
        const char* what;
        std::function<void()> move;
    };
    // The moves build on each other, so their order matters. After the local position {4, 0, 0},
    // for example, moving the parent to {0, 0, 9} puts the object at {4, 0, 9}, though its own
    // local pose has not changed.
    const Move moves[] = {
        {"the object moved",
         [&] {
             fo->transform().SetPosition({1, 2, 3});
         }},
        {"its local pose set",
         [&] {
             fo->transform().SetLocalPosition({4, 0, 0});
         }},
        {"its parent moved",
         [&] {
             parent->transform().SetPosition({0, 0, 9});
         }},
        {"its parent turned",
         [&] {
             parent->transform().SetEulerAngles({0, 90, 0});
         }},
        {"its parent scaled",
         [&] {
             parent->transform().SetLocalScale({2, 2, 2});
         }},
        {"moved under another parent",
         [&] { fo->transform().SetParent(&elsewhere->transform(), false); }},
        {"taken out of the hierarchy", [&] { fo->transform().SetParent(nullptr, false); }},
    };
    for (const Move& m : moves) {
        EXPECT_EQ(fo->transform().position(), kept()) << "before " << m.what;
        m.move();
        EXPECT_EQ(fo->transform().position(), kept()) << m.what;
    }
    // The entries after one that leaves, and all of them when the listing grows, still hear
    // their own objects.
    EXPECT_EQ(Vector3{}, listing->entries()[1].Position());
    // Removing the first entry brings `other` to index 0, so its later moves must reach the new
    // place.
    listing->Remove(0);
    EXPECT_EQ(other, listing->entries()[0].object);
    other->transform().SetPosition({1, 0, 1});
    EXPECT_EQ((Vector3{1, 0, 1}), listing->entries()[0].Position());
    std::vector<FallingObject*> more;
    // Forty additions make the listing grow well past its first entries. `other` stays at index 0
    // and the first new object is at index 1, which the checks after the loop use.
    for (int i = 0; i < 40; ++i) {
        more.push_back(rt.CreateObject("c")->AddComponent<FallingObject>());
        listing->Add(*more.back());
        EXPECT_EQ(Vector3{}, listing->entries().back().Position());
    }
    other->transform().SetPosition({7, 0, 7});
    more.front()->transform().SetPosition({8, 0, 8});
    EXPECT_EQ((Vector3{7, 0, 7}), listing->entries()[0].Position());
    EXPECT_EQ((Vector3{8, 0, 8}), listing->entries()[1].Position());
    // This object left the listing earlier, while `other` is still listed when the listing ends.
    // Nothing is compared from here on: the moves, the destruction and the final frame only have
    // to run through.
    fo->transform().SetPosition({5, 5, 5});
    listing.reset();
    other->transform().SetPosition({6, 6, 6});
    rt.Destroy(&other->gameObject());
    rt.Frame(0.01f);
}
