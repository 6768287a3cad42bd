// CustomObjectPlacer: the object placer of the map's scenes. When it starts it places a random
// number of copies of its templates inside its own box volume (a trigger box on its object).
#pragma once

#include <vector>

#include "engine/object/object.h"
#include "world/object_placer.h"

namespace engine {
class BoxCollider;
}

namespace sinkhole {

class CustomObjectPlacer : public ObjectPlacer {
  public:
    struct EditorReferences {
        std::vector<engine::PrefabRef> prefabs;
        int minSpawnCount = 50;
        int maxSpawnCount = 100;
        int spawnTryCount = 50;
    };
    EditorReferences references;
    engine::ObjectRef<engine::BoxCollider> boxCollider;

    void Awake() override;
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;

    // A pose in the box volume: offsets up to the box's full size to each side of its centre,
    // one unit above the placer, no rotation.
    void RandomizeOnTerrain(PositionCheck& check);
};

}  // namespace sinkhole
