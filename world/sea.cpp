#include "world/sea.h"

#include "engine/scene/field_visitor.h"

namespace sinkhole {

void Sea::Start() {
    color = engine::Color::Black();
    receiveShadows = false;
}

void Sea::VisitFields(engine::FieldVisitor& v) {
    v.Field("color", color);
    v.Field("receiveShadows", receiveShadows);
}

}  // namespace sinkhole
