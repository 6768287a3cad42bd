// UITextThickness: keeps its own label showing the text of another (`target`), every frame, so a
// second label drawn under the first (thicker, or in another colour) always says the same.
#pragma once

#include "engine/object/component.h"
#include "engine/ui/text.h"

namespace sinkhole {

class UITextThickness : public engine::Component {
  public:
    engine::ObjectRef<engine::Text> src;
    engine::ObjectRef<engine::Text> target;  // may be none

    void Awake() override { src.Reset(gameObject().GetComponent<engine::Text>()); }
    void Update() override {
        if (target && src) {
            src->text = target->text;
        }
    }
    void VisitFields(engine::FieldVisitor& v) override { v.Ref("target", target); }
};

}  // namespace sinkhole
