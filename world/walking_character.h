// WalkingCharacter: a pedestrian that walks an authored path with one of its looks and walk
// styles. Its swallowable body (a FallingObject on a direct child) leaves the path and falls as
// a free body while a hole's capture trigger lets it, and snaps back onto the path when the
// trigger lets go while the body is still above ground. Pooled copies are prepared by
// ResetObject.
#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class AnimationPlayer;
class Collider;
class Rigidbody;
class SplineFollower;
class SplinePath;
}  // namespace engine

namespace sinkhole {

class FallingObject;

// A walk style: how fast it goes along the path and the clip that shows it.
struct WalkAnimation {
    float speed = 1.5f;  // world units per second
    std::string controller;
};

class WalkingCharacter : public engine::Component {
  public:
    struct EditorReferences {
        std::vector<engine::ObjectRef<engine::GameObject>> skins;
        std::vector<WalkAnimation> animations;
        engine::ObjectRef<engine::AnimationPlayer> animator;
        engine::ObjectRef<engine::SplineFollower> splineController;
        std::vector<std::string> fallAnimations;
        engine::ObjectRef<engine::GameObject> objectTransform;
    };
    EditorReferences references;

    void SetSkinIndex(int skin);
    void SetAnimationIndex(int anim);
    void SetSpline(engine::SplinePath* path);
    void SetInitialPosition(float f);
    void SetWalkDirection(int d);
    void SetXOffset(float x);
    void ResObj();
    void ResetObject();
    void OnFallableStateChange(bool state);

    bool CanFall() const { return _canFall; }
    FallingObject* Falling() const { return _fallingObject.Get(); }
    engine::SplinePath* Spline() const { return _spline.Get(); }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void CacheBody();
    void SetTriggers(bool triggers);
    engine::ObjectRef<FallingObject> _fallingObject;
    engine::ObjectRef<engine::SplinePath> _spline;
    WalkAnimation _characterAnimation;
    std::vector<engine::ObjectRef<engine::Collider>> _colliders;
    engine::ObjectRef<engine::Rigidbody> _rigidBody;
    bool _canFall = false;
    float _xOffset = 0.0f;
};

}  // namespace sinkhole
