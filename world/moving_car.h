// MovingCar: a car that drives an authored path with one of its bodies. Like the pedestrian it
// leaves its path and falls while a hole's capture trigger lets its swallowable body fall, and
// returns to its path when let go above ground. Pooled copies are prepared by ResetObject.
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Collider;
class Rigidbody;
class SplineFollower;
class SplinePath;
class Transform;
}  // namespace engine

namespace sinkhole {

class FallingObject;

class MovingCar : public engine::Component {
  public:
    struct EditorReferences {
        engine::ObjectRef<engine::SplineFollower> splineController;
        std::vector<engine::ObjectRef<engine::GameObject>> skins;
    };
    EditorReferences references;

    void SetSkinIndex(int skin);
    // Call after SetSkinIndex: it offsets the body shown.
    void SetXOffset(float x);
    void SetSpeed(float speed);
    void SetSpline(engine::SplinePath* path);
    void ResObj();
    void ResetObject();
    void OnFallableStateChange(bool state);

    bool CanFall() const { return _canFall; }
    FallingObject* Falling() const { return _fallingObject.Get(); }
    // Listeners this car has added to its swallowable body and not yet removed.
    int Subscriptions() const { return _subscriptions; }

    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void Cache();
    void SetTriggers(bool triggers);
    engine::ObjectRef<engine::GameObject> _objectTransform;
    engine::ObjectRef<FallingObject> _fallingObject;
    engine::ObjectRef<engine::SplinePath> _spline;
    std::vector<engine::ObjectRef<engine::Collider>> _colliders;
    engine::ObjectRef<engine::Rigidbody> _rigidBody;
    bool _canFall = false;
    float _xOffset = 0.0f;
    int _subscriptions = 0;
};

}  // namespace sinkhole
