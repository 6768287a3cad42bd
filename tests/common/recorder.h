// Test component that writes every lifecycle callback it receives into a shared journal, so that
// tests can assert on the exact order of calls.
#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
  public:
    // Set before the object is instantiated so that Awake is recorded too.
    static inline Journal* defaultJournal = nullptr;
    Journal* journal = defaultJournal;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void VisitFields(engine::FieldVisitor& v) override { v.Field("label", label); }

    void Note(const std::string& what) {
        if (journal) {
            journal->push_back(label.empty() ? what : label + ":" + what);
        }
    }
};

}  // namespace testing_support
