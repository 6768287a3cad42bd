// Canvas: the root of a group of UI widgets, with the sorting order it is drawn at.
#pragma once

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class Canvas : public Component {
  public:
    int sortingOrder = 0;

    void VisitFields(FieldVisitor& v) override { v.Field("sortingOrder", sortingOrder); }
};

}  // namespace engine
