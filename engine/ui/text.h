// Text: a UI label with its text, colour and font size. Holds display state only.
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

    void VisitFields(FieldVisitor& v) override {
        v.Field("text", text);
        v.Field("color", color);
        v.Field("fontSize", fontSize);
    }
};

}  // namespace engine
