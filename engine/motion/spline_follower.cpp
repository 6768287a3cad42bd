/*
 * Moves an object along a path by keeping percent_, a share of the path's length, which Place
 * turns into a position and heading. Update converts speed into a change of share, clamps or wraps
 * it, places the object and then tells the listeners. The speed and direction setters keep
 * followSpeed and direction_ agreeing in sign. lastPath_ survives detaching, which is how a return
 * to the same path is recognised.
 */
#include "engine/motion/spline_follower.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/math/quaternion.h"
#include "engine/motion/spline_path.h"
#include "engine/object/transform.h"
#include "engine/scene/field_visitor.h"
#include "engine/time/time.h"

namespace engine {

void SplineFollower::SetSpline(SplinePath* path) {
    spline_.Reset(path);
    if (!path) {
        return;
    }
    if (lastPath_.Get() != path) {
        lastPath_.Reset(path);
        // Clamped again because startPosition is a public field and can be set without its setter.
        percent_ = std::clamp(startPosition, 0.0f, 1.0f);
        atEnd_ = false;
    }
    Place();
}

void SplineFollower::SetSpeed(float s) {
    followSpeed = s;
    // Zero speed keeps the last direction, so a stopped follower does not turn round.
    if (s != 0.0f) {
        direction_ = s < 0.0f ? -1 : 1;
    }
}

void SplineFollower::SetDirection(int d) {
    direction_ = d < 0 ? -1 : 1;
    // A speed of 3 with d = -1 becomes -3; d = 0 counts as forward.
    followSpeed = std::abs(followSpeed) * static_cast<float>(direction_);
}

void SplineFollower::SetStartPosition(float p) {
    startPosition = std::clamp(p, 0.0f, 1.0f);
    SetPercent(startPosition);
}

void SplineFollower::SetPercent(float p) {
    percent_ = std::clamp(p, 0.0f, 1.0f);
    atEnd_ = false;
    Place();
}

void SplineFollower::Start() {
    // A path set through the spline field has not been through SetSpline, so it is joined here.
    // One already joined keeps its percent_.
    if (spline_) {
        SetSpline(spline_.Get());
    }
}

void SplineFollower::Update() {
    SplinePath* path = spline_.Get();
    if (!path) {
        return;
    }
    // followSpeed can be written directly, so the direction is derived again on each update.
    if (followSpeed != 0.0f) {
        direction_ = followSpeed < 0.0f ? -1 : 1;
    }
    const float length = path->Length();
    // Avoids dividing by zero length, yet still places the object so that it follows a path that
    // itself moves.
    if (length <= 0.0f || followSpeed == 0.0f) {
        Place();
        return;
    }
    // Speed 2 for 0.5 seconds on a path of length 10 adds 0.1.
    percent_ += followSpeed * Time::deltaTime() / length;
    bool reached = false;
    if (wrapMode == Wrap::Loop) {
        if (percent_ > 1.0f || percent_ < 0.0f) {
            // floor handles both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75. Several
            // laps in one step are reported once.
            percent_ -= std::floor(percent_);
            reached = true;
        }
    } else if (percent_ >= 1.0f || percent_ <= 0.0f) {
        percent_ = std::clamp(percent_, 0.0f, 1.0f);
        // A clamped follower reports its end once, until it leaves it again.
        reached = !atEnd_;
        atEnd_ = true;
    } else {
        atEnd_ = false;
    }
    Place();
    if (reached) {
        // Copied so that a listener may change onEndReached while the loop runs. The object is
        // already placed, so listeners see its new position.
        const auto listeners = onEndReached;
        for (const auto& l : listeners) {
            if (l) {
                l();
            }
        }
    }
}

void SplineFollower::Place() {
    const SplinePath* path = spline_.Get();
    // A path without points leaves the object where it is.
    if (!path || path->pointCount() == 0) {
        return;
    }
    Transform& t = transform();
    // A path carried by the follower moves with it, so its direction is read after the move.
    if (!faceDirection || path->transform().IsChildOf(t)) {
        t.SetPosition(path->Evaluate(percent_));
        if (faceDirection) {
            if (const auto turn = TurnAlong(path->Direction(percent_))) {
                t.SetRotation(*turn);
            }
        }
        return;
    }
    Vector3 at;
    Vector3 along;
    path->PointAndDirection(percent_, at, along);
    if (const auto turn = TurnAlong(along)) {
        // One change, so that what watches the transform hears of the move once.
        t.SetPositionAndRotation(at, *turn);
    } else {
        t.SetPosition(at);
    }
}

std::optional<Quaternion> SplineFollower::TurnAlong(Vector3 along) const {
    const Vector3 d = along * static_cast<float>(direction_);
    // A vertical direction has no heading; returning none keeps the current rotation instead of
    // snapping to 0.
    if (d.x == 0.0f && d.z == 0.0f) {
        return std::nullopt;
    }
    // x comes first so that +z is 0 degrees: (1, 0, 0) gives 90 going forward and -90 going
    // backward.
    const float yaw = std::atan2(d.x, d.z) * 57.29578f;
    return Quaternion::Euler(0.0f, yaw, 0.0f);
}

void SplineFollower::VisitFields(FieldVisitor& v) {
    v.Field("followSpeed", followSpeed);
    v.Field("startPosition", startPosition);
    // The labels stand in the order of the Wrap enumerators.
    v.Field("wrapMode", wrapMode, {"Clamp", "Loop"});
    v.Field("faceDirection", faceDirection);
    v.Ref("spline", spline_);
}

}  // namespace engine
