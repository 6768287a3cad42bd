/*
 * Scales the turn by frame time: 90 degrees at speed 2 over 0.02 seconds gives 3.6 degrees.
 */
#include "world/rotate.h"

#include "engine/object/transform.h"
#include "engine/scene/field_visitor.h"
#include "engine/time/time.h"

namespace sinkhole {

void Rotate::Update() {
    transform().Rotate(eulerAngles * (speed * engine::Time::deltaTime()));
}

void Rotate::VisitFields(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("eulerAngles", eulerAngles);
}

}  // namespace sinkhole
