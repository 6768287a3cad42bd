// MapSpawnPoint: one group of start positions on the map (scene data). It only lists them; the
// match controller picks a group and places the holes.
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace sinkhole {

class MapSpawnPoint : public engine::Component {
  public:
    struct EditorReferences {
        std::vector<engine::ObjectRef<engine::Transform>> spawnPosition;
    };
    EditorReferences references;

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace sinkhole
