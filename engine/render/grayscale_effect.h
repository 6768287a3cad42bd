// GrayscaleEffect: a full-screen effect that drains the picture's colour by `amount`, from 0
// (none) to 1 (all grey). Holds the setting only; the windowed run hands it to the renderer
// while the effect is enabled.
#pragma once

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class GrayscaleEffect : public Component {
  public:
    float amount = 1.0f;

    // What the renderer should draw with: the amount while enabled and active, else none.
    static float CurrentAmount();

    void VisitFields(FieldVisitor& v) override { v.Field("amount", amount); }
};

}  // namespace engine
