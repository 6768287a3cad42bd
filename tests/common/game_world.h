// A runtime with the game's content, layers and component types, for tests that build a small
// scene by hand: holes from the game's hole template, and an empty map so that a match
// controller can load without the real city.
#pragma once

#include <memory>

#include "app/components.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/physics/layers.h"
#include "engine/physics/shape_colliders.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"

namespace testing_support {

class GameWorld {
  public:
    GameWorld() {
        engine::RuntimeOptions o;
        o.assetDir = SINKHOLE_ASSET_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        sinkhole::RegisterAllComponents(rt->content());
        rt->scenes().RegisterBuilder("ArenaTown", [](engine::Scene&) {});
        rt->log().AddSink(log);
    }

    // A copy of the hole template; `local` marks it as the player's, as the match scene does.
    sinkhole::Hole* MakeHole(bool local, engine::Vector3 pos = {}) {
        auto prefab = engine::Prefab::FromJson(
            "test hole", {{"prefab", "prefabs/hole.json"},
                          {"overrides", {{"Hole", {{"isLocalPlayer", local}}}}}});
        return rt->Instantiate(*prefab, pos, {})->GetComponent<sinkhole::Hole>();
    }

    // A hole at a size level; a bot registers with the match controller, as the bots' spawner
    // does for them.
    sinkhole::Hole* MakeSizedHole(bool local, engine::Vector3 pos, int size) {
        sinkhole::Hole* h = MakeHole(local, pos);
        h->IsBot = !local;
        if (!local) {
            h->CallCmdRegisterPlayer();
        }
        h->OnSizeChangeHandler(size);
        return h;
    }

    // A box collider on a named layer, as the map's ground and walls are.
    engine::GameObject* AddBox(const char* layer, engine::Vector3 pos, engine::Vector3 size) {
        engine::GameObject* box = rt->CreateObject(layer);
        box->SetLayer(engine::LayerTable::Lookup(layer));
        box->transform().SetPosition(pos);
        box->AddComponent<engine::BoxCollider>()->size = size;
        return box;
    }

    template <class T>
    T* Add(const char* name) {
        return rt->CreateObject(name)->AddComponent<T>();
    }

    void Advance(float seconds) { rt->RunFrames(static_cast<int>(seconds * 60.0f), 1.0f / 60.0f); }

    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
    std::unique_ptr<engine::Runtime> rt;
};

}  // namespace testing_support
