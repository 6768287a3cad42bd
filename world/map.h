// Map: the root of the arena map. It lists the groups of start positions and turns the whole
// map about the vertical axis; colliders below it follow through the physics world. It does not
// choose the group or the rotation (the match controller does).
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "world/map_spawn_point.h"

namespace sinkhole {

class Map : public engine::Component {
  public:
    struct EditorReferences {
        std::vector<engine::ObjectRef<MapSpawnPoint>> spawnPoints;
    };
    EditorReferences references;

    // Sets the map's world rotation to `rot` degrees about y, with no tilt (set, not added).
    void SetRotation(float rot);

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace sinkhole
