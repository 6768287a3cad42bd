// Graphic: what every drawn widget shares: a colour (its alpha multiplied by the canvas groups
// above it) and whether it catches pointer presses for the widgets below it.
#pragma once

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = false;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

  protected:
    void VisitGraphicFields(FieldVisitor& v) {
        v.Field("color", color);
        v.Field("raycastTarget", raycastTarget);
    }
};

}  // namespace engine
