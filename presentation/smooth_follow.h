// SmoothFollow: the main camera's trailing motion. After every frame's updates it turns the
// camera's heading towards the target's yaw and its height towards the wanted height, each at
// its damping rate, stands `distance` behind the target and looks at it. Its `height` and
// `distance` move in 0.3 s animations started by SetDistance and SetHeight.
#pragma once

#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/tween/tween.h"

namespace sinkhole {

class SmoothFollow : public engine::Component {
  public:
    static constexpr float kTweenDuration = 0.3f;  // seconds

    engine::ObjectRef<engine::Transform> target;
    float distance = 10.0f;             // world units behind the target
    float height = 5.0f;                // world units above the target
    float rotationDamping = 3.0f;       // per second
    float heightDamping = 2.0f;         // per second
    engine::TweenHandle distanceTween;  // started by SetHeight
    engine::TweenHandle heightTween;    // started by SetDistance

    // The names cross over: SetHeight moves `distance` and SetDistance moves `height`, which the
    // camera rig's callers rely on.
    void SetHeight(float h);
    void SetDistance(float d);

    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace sinkhole
