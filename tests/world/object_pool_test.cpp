/*
 * Runs the object pool inside a live engine runtime and checks which slot each GetNext hands out,
 * when the slot list grows and what a pool that cannot grow returns. SetUp builds the runtime, and
 * MakePool sets a pool's fields on an inactive object before activation triggers its Awake. The
 * tests then steer the pool by switching the active flag of its slots, since an inactive slot
 * counts as free. SlotOf turns the object handed out back into an index, so that order, wrap and
 * growth can be compared as numbers.
 */
#include <memory>

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "lobby/utility_components.h"
#include "world/object_pool.h"

using engine::GameObject;
using sinkhole::ObjectPool;
using testing_support::TempDir;

namespace {

struct ObjectPoolTest : ::testing::Test {
    // Declared before the runtime, so it is destroyed after it and the folder outlives its user.
    TempDir assets;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
    std::shared_ptr<engine::Prefab> label =
        engine::Prefab::FromFactory("Label", [](GameObject& root) {
            // Neither position nor scale is a default, so a copy that lost its local pose would
            // show.
            root.transform().SetLocalPosition({1, 2, 3});
            root.transform().SetLocalScale({2, 2, 2});
        });

    void SetUp() override {
        rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.assetDir = assets.str()});
        rt->log().AddSink(log);
        sinkhole::RegisterUtilityComponents(rt->content());
    }

    // A pool on an object placed away from the origin, configured before its Awake.
    ObjectPool* MakePool(std::function<void(ObjectPool&)> configure = {}) {
        GameObject* go = rt->CreateObject("Pool");
        go->transform().SetPosition({10, 0, 0});
        // Being inactive holds Awake back until the fields it fills the slots from are set.
        go->SetActive(false);
        auto* pool = go->AddComponent<ObjectPool>();
        // Set before configure runs, so that a test can still replace it, even with null.
        pool->m_prefab = label;
        if (configure) {
            configure(*pool);
        }
        go->SetActive(true);
        return pool;
    }

    static int SlotOf(const ObjectPool& pool, const GameObject* go) {
        for (size_t i = 0; i < pool.m_pool.size(); ++i) {
            if (pool.m_pool[i].Get() == go) {
                return static_cast<int>(i);
            }
        }
        // No slot holds this object.
        return -1;
    }
};

}  // namespace

TEST_F(ObjectPoolTest, AwakeFillsInactiveChildrenThatKeepTheirLocalPose) {
    ObjectPool* pool = MakePool();
    // 24 is the growth size of a pool nobody configured, and m_poolSize follows the list's length.
    // Index -1 means nothing was handed out yet, so the first probe lands on slot 0.
    ASSERT_EQ(24u, pool->m_pool.size());
    EXPECT_EQ(24, pool->m_poolSize);
    EXPECT_EQ(-1, pool->m_index);
    for (const auto& slot : pool->m_pool) {
        ASSERT_TRUE(slot);
        EXPECT_FALSE(slot->activeSelf());
        EXPECT_EQ(&pool->transform(), slot->transform().parent());
        EXPECT_FLOAT_EQ(1.0f, slot->transform().localPosition().x);
        EXPECT_FLOAT_EQ(2.0f, slot->transform().localScale().y);
        // The pool stands at x 10 and the copy's local x is 1, which gives 11.
        EXPECT_FLOAT_EQ(11.0f, slot->transform().position().x);
    }
}

TEST_F(ObjectPoolTest, HandsOutSlotsInOrderAndGrowsWhenAllAreInUse) {
    ObjectPool* pool = MakePool();
    for (int i = 0; i < 24; ++i) {
        GameObject* go = pool->GetNext();
        ASSERT_NE(nullptr, go);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(i, SlotOf(*pool, go));
        EXPECT_EQ(i, pool->m_index);
    }
    // Nothing was switched off, so the 25th call finds no free slot. The pool adds another 24 and
    // hands out the first new one, slot 24.
    GameObject* extra = pool->GetNext();
    EXPECT_EQ(48u, pool->m_pool.size());
    EXPECT_EQ(48, pool->m_poolSize);
    EXPECT_EQ(24, SlotOf(*pool, extra));
    EXPECT_EQ(24, pool->m_index);
    EXPECT_EQ(25, SlotOf(*pool, pool->GetNext()));
}

TEST_F(ObjectPoolTest, ProbeStartsAfterTheLastSlotAndWrapsAround) {
    ObjectPool* pool = MakePool();
    for (int i = 0; i < 24; ++i) {
        pool->GetNext();
    }
    // The ring position is 23 here, so the probe wraps to 0 and passes the busy slots 0 to 4.
    pool->m_pool[5]->SetActive(false);
    EXPECT_EQ(5, SlotOf(*pool, pool->GetNext()));

    // Slot 2 lies behind the ring position: found only after 6..23 and the wrap.
    pool->m_pool[2]->SetActive(false);
    EXPECT_EQ(2, SlotOf(*pool, pool->GetNext()));

    // With two free slots on either side of the ring position, the one after it wins.
    pool->m_pool[1]->SetActive(false);
    pool->m_pool[20]->SetActive(false);
    EXPECT_EQ(20, SlotOf(*pool, pool->GetNext()));

    // The slot handed out last is not probed: when it alone is free, the pool grows.
    pool->m_pool[1]->SetActive(true);
    pool->m_pool[20]->SetActive(false);
    EXPECT_EQ(24, SlotOf(*pool, pool->GetNext()));
    EXPECT_EQ(48u, pool->m_pool.size());
}

TEST_F(ObjectPoolTest, ResetAllFreesEverySlotAndKeepsTheRingPosition) {
    ObjectPool* pool = MakePool();
    for (int i = 0; i < 10; ++i) {
        pool->GetNext();
    }
    pool->ResetAll();
    for (const auto& slot : pool->m_pool) {
        EXPECT_FALSE(slot->activeSelf());
    }
    // Ten calls used slots 0 to 9. The reset leaves the index at 9, so the next call gives 10
    // although slot 0 is free again.
    EXPECT_EQ(9, pool->m_index);
    EXPECT_EQ(10, SlotOf(*pool, pool->GetNext()));
}

TEST_F(ObjectPoolTest, SmallOrOddlyConfiguredPoolsStayInRange) {
    // One copy per growth: the pool first grows to two before probing.
    ObjectPool* tiny = MakePool([](ObjectPool& p) { p.reallocationSize = 1; });
    EXPECT_EQ(1u, tiny->m_pool.size());
    EXPECT_EQ(0, SlotOf(*tiny, tiny->GetNext()));
    EXPECT_EQ(2u, tiny->m_pool.size());
    EXPECT_EQ(1, SlotOf(*tiny, tiny->GetNext()));
    EXPECT_EQ(2, SlotOf(*tiny, tiny->GetNext()));

    // A ring position from content far outside the slot list, negative or too large.
    for (int start : {-50, 1000}) {
        ObjectPool* odd = MakePool([](ObjectPool& p) {
            p.reallocationSize = 4;
            p.m_poolSize = 99;
        });
        // Awake replaces the configured 99 with the real slot count.
        EXPECT_EQ(4, odd->m_poolSize);
        odd->m_index = start;
        GameObject* go = odd->GetNext();
        ASSERT_NE(nullptr, go) << start;
        // C++ remainders keep the sign, so 4 is added before the second one. From -50, -49 % 4 is
        // -1, which becomes slot 3; from 1000, 1001 % 4 gives slot 1.
        EXPECT_EQ(((start + 1) % 4 + 4) % 4, SlotOf(*odd, go));
    }
}

TEST_F(ObjectPoolTest, DestroyedCopiesAreSkipped) {
    ObjectPool* pool = MakePool([](ObjectPool& p) { p.reallocationSize = 3; });
    rt->Destroy(pool->m_pool[0].Get());
    rt->Frame(0.02f);
    EXPECT_EQ(1, SlotOf(*pool, pool->GetNext()));
    EXPECT_EQ(2, SlotOf(*pool, pool->GetNext()));
    // Slots 1 and 2 are in use and slot 0 has lost its object, so the pool grows and continues at
    // 3.
    EXPECT_EQ(3, SlotOf(*pool, pool->GetNext()));
}

TEST_F(ObjectPoolTest, PoolThatCannotGrowReturnsNullInsteadOfSpinning) {
    ObjectPool* noTemplate = MakePool([](ObjectPool& p) { p.m_prefab = nullptr; });
    EXPECT_TRUE(noTemplate->m_pool.empty());
    EXPECT_EQ(nullptr, noTemplate->GetNext());

    ObjectPool* fixed = MakePool([](ObjectPool& p) { p.reallocationSize = 2; });
    // Set to zero after Awake has made two slots, so both can be handed out but no more can be
    // added.
    fixed->reallocationSize = 0;
    fixed->GetNext();
    fixed->GetNext();
    // Drops earlier lines, so the count below covers just the failing call.
    log->lines.clear();
    EXPECT_EQ(nullptr, fixed->GetNext());
    EXPECT_EQ(1u, log->lines.size());
    EXPECT_EQ(2u, fixed->m_pool.size());
}

TEST_F(ObjectPoolTest, ContentConfiguresTemplateSizesAndPresetSlots) {
    assets.Write("prefabs/label.json", R"({"name":"Label","position":[0,1,0]})");
    assets.Write("scenes/Pools.json", R"({"objects":[
      {"name":"Pool","components":[{"type":"ObjectPool","m_prefab":"prefabs/label.json",
                                    "reallocationSize":2,"m_poolSize":7,"m_pool":["@preset"]}],
       "children":[{"name":"Preset","id":"preset","active":false}]}]})");
    ASSERT_NE(nullptr, rt->scenes().LoadScene("Pools")) << rt->scenes().lastError();
    auto* pool = rt->FindObjectOfType<ObjectPool>();
    ASSERT_NE(nullptr, pool);
    // The preset object keeps slot 0 and one growth of 2 follows it, which makes 3. The m_poolSize
    // of 7 from the scene is replaced by that count.
    ASSERT_EQ(3u, pool->m_pool.size());
    EXPECT_EQ(3, pool->m_poolSize);
    EXPECT_EQ("Preset", pool->m_pool[0]->name());
    EXPECT_EQ("Label", pool->m_pool[1]->name());
    EXPECT_FLOAT_EQ(1.0f, pool->m_pool[2]->transform().localPosition().y);
    EXPECT_EQ("Preset", pool->GetNext()->name());
}
