// Image: a picture in its rectangle, in a colour, either whole or filled to a share (0..1)
// horizontally, vertically or radially. Sprites are the built-in shapes named in image_shape.h;
// an unknown or empty name draws a plain rectangle.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() { raycastTarget = true; }

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right,
    // 2 top, 3 left (where the filled share starts).
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;  // canvas units, for the rounded rectangle

    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float f) { fillAmount = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

    void VisitFields(FieldVisitor& v) override {
        v.Field("sprite", sprite);
        VisitGraphicFields(v);
        // "type" names the component in content files.
        v.Field("imageType", type, {"Simple", "Filled"});
        v.Field("fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial360"});
        v.Field("fillOrigin", fillOrigin);
        v.Field("fillClockwise", fillClockwise);
        v.Field("fillAmount", fillAmount);
        v.Field("cornerRadius", cornerRadius);
    }
};

}  // namespace engine
