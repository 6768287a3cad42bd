// CanvasGroup: fades everything below it (alpha multiplied down the hierarchy) and switches
// its buttons on or off as a whole.
#pragma once

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    void VisitFields(FieldVisitor& v) override {
        v.Field("alpha", alpha);
        v.Field("interactable", interactable);
        v.Field("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace engine
