/*
 * Keeps a camera trailing its target, with the camera's own transform as the smoothing state:
 * LateUpdate reads the heading and height left there, closes part of the gap to the wanted ones
 * and rebuilds the position from the target. The setters don't move the camera; they animate the
 * two offsets that later LateUpdate calls read.
 */
#include "presentation/smooth_follow.h"

#include "engine/math/mathf.h"
#include "engine/scene/field_visitor.h"
#include "engine/time/time.h"
#include "engine/tween/tween_helpers.h"

namespace sinkhole {

namespace mathf = engine::mathf;

void SmoothFollow::SetHeight(float h) {
    // Ends the earlier animation first, since two running at once would both write `distance`.
    distanceTween.Kill();
    distanceTween = engine::DOFloat(
        *this, "distance", [this] { return distance; }, [this](float v) { distance = v; }, h,
        kTweenDuration);
}

void SmoothFollow::SetDistance(float d) {
    heightTween.Kill();
    heightTween = engine::DOFloat(
        *this, "height", [this] { return height; }, [this](float v) { height = v; }, d,
        kTweenDuration);
}

void SmoothFollow::LateUpdate() {
    if (!target) {
        return;
    }
    const engine::Vector3 targetPos = target->position();
    const float wantedHeading = target->eulerAngles().y;
    const float wantedHeight = targetPos.y + height;
    engine::Transform& self = transform();
    const float currentHeading = self.eulerAngles().y;
    const float currentHeight = self.position().y;

    const float dt = engine::Time::deltaTime();
    const float heading = mathf::LerpAngle(currentHeading, wantedHeading, rotationDamping * dt);
    const float newHeight = mathf::Lerp(currentHeight, wantedHeight, heightDamping * dt);

    // With heading 0, distance 10 and the target at z = 20, the camera stands at z = 10. The
    // offset is horizontal, so the smoothed height must replace p.y before the look direction is
    // taken.
    engine::Vector3 p = targetPos - engine::Quaternion::Euler(0.0f, heading, 0.0f) *
                                        engine::Vector3::Forward() * distance;
    p.y = newHeight;
    self.SetPosition(p);
    self.SetRotation(engine::Quaternion::LookRotation(targetPos - p));
}

void SmoothFollow::VisitFields(engine::FieldVisitor& v) {
    v.Field("distance", distance);
    v.Field("height", height);
    v.Field("rotationDamping", rotationDamping);
    v.Field("heightDamping", heightDamping);
}

}  // namespace sinkhole
