// Text: a UI label with its text, colour, font and font size. Holds display state only.
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class Text : public Component {
  public:
    std::string text;
    Color color = Color::White();
    int fontSize = 32;
    // The font asset the label is drawn in, by name; empty: none (the display's default face).
    std::string font;

    void VisitFields(FieldVisitor& v) override {
        v.Field("text", text);
        v.Field("color", color);
        v.Field("fontSize", fontSize);
        v.Field("font", font);
    }
};

}  // namespace engine
