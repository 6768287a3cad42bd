/*
 * Turns the map to an absolute heading, so SetRotation(90) called twice leaves it at 90 degrees,
 * and exposes the spawn groups to field visitors.
 */
#include "world/map.h"

#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/scene/field_visitor.h"

namespace sinkhole {

void Map::SetRotation(float rot) {
    transform().SetRotation(engine::Quaternion::Euler(0.0f, rot, 0.0f));
}

void Map::VisitFields(engine::FieldVisitor& v) {
    v.Group("references",
            [this](engine::FieldVisitor& g) { g.Ref("spawnPoints", references.spawnPoints); });
}

}  // namespace sinkhole
