// Shared set-up for physics tests: a runtime with the game's layer table, a thick ground and
// helpers that build bodies, colliders and trigger recorders in code. Every step is one real
// Bullet step (one 0.02 s frame).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/runtime.h"

namespace testing_support {

// Records trigger callbacks as "Enter:other", "Stay:other", "Exit:other".
class TriggerLog : public engine::Component {
  public:
    std::vector<std::string> events;
    // Also written here when set, for logs whose object is destroyed during the test.
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter(engine::Collider& o) override { Note("Enter", o); }
    void OnTriggerStay(engine::Collider& o) override { Note("Stay", o); }
    void OnTriggerExit(engine::Collider& o) override { Note("Exit", o); }
    size_t Count(const std::string& e) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), e));
    }

  private:
    void Note(const char* what, engine::Collider& o) {
        events.push_back(std::string(what) + ":" + o.gameObject().name());
        if (journal) {
            journal->push_back(gameObject().name() + " " + events.back());
        }
    }
};

struct PhysicsFixture : ::testing::Test {
    static constexpr float kStep = 0.02f;
    engine::Runtime rt{engine::RuntimeOptions{SINKHOLE_ASSET_DIR, 0}};

    int Layer(const char* name) {
        const int l = rt.layers().NameToLayer(name);
        EXPECT_GE(l, 0) << name;
        return l;
    }
    void Steps(int n) { rt.RunFrames(n, kStep); }

    // A 600 x 600 ground, 10 thick, its top at y = 0.
    engine::GameObject* Ground() {
        return Box("Ground", {0, -5, 0}, {600, 10, 600}, "Ground", false);
    }
    engine::GameObject* Box(const std::string& name, engine::Vector3 pos, engine::Vector3 size,
                            const char* layer, bool body) {
        engine::GameObject* go = rt.CreateObject(name);
        go->transform().SetPosition(pos);
        go->SetLayer(Layer(layer));
        go->AddComponent<engine::BoxCollider>()->size = size;
        if (body) {
            go->AddComponent<engine::Rigidbody>();
        }
        return go;
    }
};

}  // namespace testing_support
