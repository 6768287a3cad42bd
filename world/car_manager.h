// CarManager: the arena's catalogue of car paths and templates, and the draw of a car's random
// spawn parameters. The current one is reachable through Instance().
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/scene_instance.h"

namespace engine {
class SplinePath;
}

namespace sinkhole {

class ObjectPool;

class CarManager : public engine::Component {
  public:
    struct CarSpawnInfos {
        int splineIndex = 0;
        int carIndex = 0;
        float speed = 15.0f;
        float xOffset = 0.0f;
    };
    struct EditorReferences {
        std::vector<engine::ObjectRef<engine::SplinePath>> splines;
        engine::ObjectRef<ObjectPool> carPool;
        engine::PrefabRef carPrefab;
    };
    EditorReferences references;

    static CarManager* Instance() { return engine::SceneInstance<CarManager>::Get(); }

    ObjectPool* GetPool() const { return references.carPool.Get(); }
    // Draws, in order: path, body; the speed is always 15; then the sideways offset.
    CarSpawnInfos GetRandomCar() const;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    mutable int _bodyCount = -1;
};

}  // namespace sinkhole
