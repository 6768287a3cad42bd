#include "world/custom_object_placer.h"

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/shape_colliders.h"

namespace sinkhole {

void CustomObjectPlacer::Awake() {
    boxCollider.Reset(gameObject().GetComponent<engine::BoxCollider>());
    // The box only marks the area (its bounds are known while it is off); left on, a trigger
    // over a park full of bodies would cost the physics a pair test for each of them.
    if (engine::BoxCollider* box = boxCollider.Get()) {
        box->SetEnabled(false);
    }
}

void CustomObjectPlacer::Start() {
    const int spawnCount =
        engine::Random::Range(references.minSpawnCount, references.maxSpawnCount);
    StartCoroutine(SpawnObjects(
        references.prefabs, [this](PositionCheck& c) { RandomizeOnTerrain(c); }, spawnCount,
        references.spawnTryCount));
}

void CustomObjectPlacer::RandomizeOnTerrain(PositionCheck& check) {
    const engine::BoxCollider* box = boxCollider.Get();
    const engine::Bounds b = box ? box->bounds() : engine::Bounds{};
    const engine::Vector3 size = b.size();
    const float x = engine::Random::Range(-size.x, size.x);
    const float z = engine::Random::Range(-size.z, size.z);
    check.randomPosition = transform().position() + b.center() + engine::Vector3{x, 1.0f, z};
    check.normalizedRotation = engine::Quaternion::Identity();
}

void CustomObjectPlacer::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Field("prefabs", references.prefabs);
        r.Field("minSpawnCount", references.minSpawnCount);
        r.Field("maxSpawnCount", references.maxSpawnCount);
        r.Field("spawnTryCount", references.spawnTryCount);
    });
}

}  // namespace sinkhole
