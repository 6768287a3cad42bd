// LobbyMovables: the traffic of the lobby's street. Every 3 to 6 seconds it sends a pedestrian
// or a car from its pools along one of its paths, at most six at a time, and gives each back to
// its pool at the end of its path. Nothing in the lobby swallows them.
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {
class GameObject;
class SplineFollower;
class SplinePath;
}  // namespace engine

namespace sinkhole {

class ObjectPool;

class LobbyMovables : public engine::Component {
  public:
    static constexpr int kMaxMoving = 6;

    struct EditorReferences {
        engine::ObjectRef<ObjectPool> walkingCharacterPool;
        engine::ObjectRef<ObjectPool> movingCarPool;
        std::vector<engine::ObjectRef<engine::SplinePath>> characterSplines;
        std::vector<engine::ObjectRef<engine::SplinePath>> carSplines;
    };
    EditorReferences references;
    // What is on its way now.
    std::vector<engine::ObjectRef<engine::GameObject>> currentMovingObjects;

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;

    // One pedestrian or car, drawn half and half; null when its pool or paths give none.
    engine::GameObject* Spawn();
    // The end of a path: the traveller goes back to its pool.
    void OnPathEnd(engine::GameObject* traveller);
    int MovingCount();

  private:
    engine::Routine SpawnRoutine();
    engine::GameObject* SpawnCharacter();
    engine::GameObject* SpawnCar();
    // Sends `go` off on `path` from the path's start and has its end reported here.
    void Depart(engine::GameObject& go, engine::SplineFollower* follower);
    std::vector<engine::ObjectRef<engine::SplineFollower>> _listenedTo;
};

}  // namespace sinkhole
