// Image: a UI picture with a colour and a fill amount (0..1, for radial and bar fills).
// Holds display state only; the render layer draws it.
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class Image : public Component {
  public:
    Color color = Color::White();
    float fillAmount = 1.0f;
    std::string sprite;

    void VisitFields(FieldVisitor& v) override {
        v.Field("color", color);
        v.Field("fillAmount", fillAmount);
        v.Field("sprite", sprite);
    }
};

}  // namespace engine
