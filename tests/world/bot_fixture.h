// A running match made in code for the bot controllers: a match controller over an empty map,
// bare holes (no colliders, so nothing is eaten or swallowed by physics) and objects placed by
// hand. Time moves only when a test steps frames or sets the clock.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "app/components.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "world/battle_royal_bot_hole.h"
#include "world/falling_object.h"

namespace testing_support {

constexpr float kBotDt = 1.0f / 60.0f;

struct BotFixture : ::testing::Test {
    std::unique_ptr<engine::Runtime> rt;
    sinkhole::GameManager* gm = nullptr;

    // Also used to start afresh within a test; the old runtime ends before the new one begins.
    void SetUp() override {
        rt.reset();
        sinkhole::BattleRoyalBotHole::nbTargetPlayer = 0;
        engine::RuntimeOptions o;
        o.assetDir = SINKHOLE_ASSET_DIR;
        o.seed = 11;
        rt = std::make_unique<engine::Runtime>(o);
        sinkhole::RegisterAllComponents(rt->content());
        rt->scenes().RegisterBuilder("ArenaTown", [](engine::Scene&) {});
        gm = rt->CreateObject("GameManager")->AddComponent<sinkhole::GameManager>();
    }

    // Lets the holes move, score and die.
    void StartMatch() {
        gm->StartGame();
        gm->OnCountdownComplete();
    }

    sinkhole::Hole* MakeHole(engine::Vector3 pos, int size, bool local = false) {
        engine::GameObject* go = rt->CreateObject(local ? "player" : "hole");
        go->SetActive(false);
        auto* h = go->AddComponent<sinkhole::Hole>();
        h->isLocalPlayer = local;
        go->transform().SetPosition(pos);
        go->SetActive(true);
        h->OnSizeChangeHandler(size);
        return h;
    }

    // A bot of class T on a new hole; one frame passes so that it binds to its hole.
    template <class T>
    T* MakeBot(engine::Vector3 pos, int size) {
        T* bot = MakeHole(pos, size)->gameObject().template AddComponent<T>();
        Step();
        return bot;
    }

    sinkhole::FallingObject* MakeObject(engine::Vector3 pos, int botSize = 1) {
        engine::GameObject* go = rt->CreateObject("object");
        go->transform().SetPosition(pos);
        auto* fo = go->AddComponent<sinkhole::FallingObject>();
        fo->SetBotSizeRequired(botSize);
        fo->SetSizeRequired(botSize);
        gm->RegisterDynamicallyFallingObject(fo);
        return fo;
    }

    void Step(int frames = 1) { rt->RunFrames(frames, kBotDt); }
    float Now() const { return static_cast<float>(rt->clock().time); }
};

}  // namespace testing_support
