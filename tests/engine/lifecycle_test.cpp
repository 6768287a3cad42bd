#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"

using namespace engine;

namespace {

// Records every callback it receives, in order, into a shared journal.
class Recorder : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (journal) {
            journal->push_back(tag + what);
        }
    }
};

}  // namespace

TEST(Lifecycle, SmokeOrder) {
    Runtime rt;
    std::vector<std::string> j;
    GameObject* go = rt.CreateObject("a");
    auto* r = go->AddComponent<Recorder>();
    r->journal = &j;
    EXPECT_TRUE(j.empty());  // journal attached after Awake
    rt.Frame(0.02f);
    EXPECT_EQ((std::vector<std::string>{"Start", "Update", "LateUpdate"}), j);
}
