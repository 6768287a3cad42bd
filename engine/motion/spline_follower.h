// SplineFollower: moves its object along a SplinePath at a speed in world units per second.
// The sign of the speed is the direction of travel (+1 towards the path's end, -1 towards its
// start). Detaching the path stops it where it is; disabling the component pauses it. At the
// end of an open path it stops (or wraps round, in loop mode) and tells its listeners.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {

class SplinePath;

class SplineFollower : public Component {
  public:
    enum class Wrap { Clamp, Loop };

    // World units per second along the path; negative runs towards the start.
    float followSpeed = 1.0f;
    // Share 0..1 of the path at which a newly given path is joined.
    float startPosition = 0.0f;
    Wrap wrapMode = Wrap::Clamp;
    // Turns the object to face the way it travels (about the vertical only).
    bool faceDirection = true;
    // Told each time the follower reaches the end of its path in its direction of travel.
    std::vector<std::function<void()>> onEndReached;

    // A path other than the last one given is joined at startPosition; the path it was
    // detached from (null) is rejoined where it left off.
    void SetSpline(SplinePath* path);
    SplinePath* spline() const { return spline_.Get(); }
    void SetSpeed(float s);
    float speed() const { return followSpeed; }
    // +1 or -1; keeps the speed's size.
    void SetDirection(int d);
    int direction() const { return direction_; }
    // Moves the start along the path and puts the follower there.
    void SetStartPosition(float percent);
    // Share 0..1 of the path travelled.
    float percent() const { return percent_; }
    void SetPercent(float p);

    void Start() override;
    void Update() override;
    void VisitFields(FieldVisitor& v) override;

  private:
    void Place();
    // Facing the way of travel along a path direction; none when it runs straight up or down.
    std::optional<Quaternion> TurnAlong(Vector3 along) const;
    ObjectRef<SplinePath> spline_;
    ObjectRef<SplinePath> lastPath_;
    float percent_ = 0.0f;
    int direction_ = 1;
    bool atEnd_ = false;
};

}  // namespace engine
