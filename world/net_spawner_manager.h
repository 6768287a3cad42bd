// NetSpawnerManager: the arena's traffic during a match. From five seconds of game time on, at
// random intervals of one to three seconds, each wave adds one pedestrian and one car on random
// paths, maxCount + 1 waves in all; none in a clearance run. Spawned traffic stays until the map
// unloads.
#pragma once

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "world/car_manager.h"
#include "world/characters_manager.h"

namespace sinkhole {

class NetSpawnerManager : public engine::Component {
  public:
    int maxCount = 10;
    int count = 0;  // waves made
    engine::PrefabRef walkingCharacterPre;
    engine::PrefabRef movingCarPre;

    void Start() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override;

    engine::GameObject* SpawnCharacter(const CharactersManager::CharacterSpawnInfos& infos);
    engine::GameObject* SpawnCar(const CarManager::CarSpawnInfos& infos);

  private:
    float _nextSpawnTime = 0.0f;
};

}  // namespace sinkhole
