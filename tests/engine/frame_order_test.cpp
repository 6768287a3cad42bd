#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/routine.h"
#include "engine/tween/tween_manager.h"
#include "physics_fixture.h"

using namespace engine;
using testing_support::PhysicsFixture;

namespace {

// Writes every call it receives into one journal: its own callbacks, a routine waiting a frame
// at a time, a delayed invocation made in Update, a tween's setter, and the trigger it sits in.
class FrameProbe : public Component {
  public:
    std::vector<std::string>* journal = nullptr;
    bool destroyInLateUpdate = false;

    void Start() override {
        StartCoroutine(EveryFrame());
        Runtime::Get().tweens().To([this] { return value_; },
                                   [this](float v) {
                                       value_ = v;
                                       Note("Tween");
                                   },
                                   1.0f, 100.0f);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnTriggerStay(Collider&) override { Note("Trigger"); }
    void Update() override {
        Note("Update");
        if (journal) {
            Invoke("Invoke", 0.0f, [this] { Note("Invoke"); });
        }
    }
    void LateUpdate() override {
        Note("LateUpdate");
        if (destroyInLateUpdate) {
            Runtime::Get().Destroy(&gameObject());
        }
    }
    void OnDestroy() override { Note("Destroy"); }

  private:
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            Note("Routine");
        }
    }
    void Note(const char* what) {
        if (journal) {
            journal->push_back(what);
        }
    }
    float value_ = 0.0f;
};

}  // namespace

// The one order of a frame the game relies on, seen from every kind of call in it at once.
TEST_F(PhysicsFixture, OneFrameRunsEveryStageInTheDocumentedOrder) {
    std::vector<std::string> journal;
    rt.pollInput = [&journal] { journal.push_back("Input"); };
    rt.render = [&journal] { journal.push_back("Render"); };

    Box("Zone", {0, 0, 0}, {4, 4, 4}, "Ignore Raycast", false)
        ->GetComponent<BoxCollider>()
        ->isTrigger = true;
    GameObject* probe = rt.CreateObject("Probe");
    probe->SetLayer(Layer("OnTable"));
    probe->AddComponent<SphereCollider>();
    probe->AddComponent<Rigidbody>()->useGravity = false;
    auto* p = probe->AddComponent<FrameProbe>();
    Steps(3);  // started, routine and tween running, the overlap known

    p->journal = &journal;
    p->destroyInLateUpdate = true;
    journal.clear();
    rt.Frame(kStep);  // exactly one fixed step
    EXPECT_EQ((std::vector<std::string>{"Input", "FixedUpdate", "Trigger", "Update", "Routine",
                                        "Invoke", "Tween", "LateUpdate", "Render", "Destroy"}),
              journal);
    rt.pollInput = nullptr;
    rt.render = nullptr;
}
