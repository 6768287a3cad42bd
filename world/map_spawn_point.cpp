/*
 * Exposes the start positions to field visitors, nested under the "references" group.
 */
#include "world/map_spawn_point.h"

#include "engine/scene/field_visitor.h"

namespace sinkhole {

void MapSpawnPoint::VisitFields(engine::FieldVisitor& v) {
    v.Group("references",
            [this](engine::FieldVisitor& g) { g.Ref("spawnPosition", references.spawnPosition); });
}

}  // namespace sinkhole
