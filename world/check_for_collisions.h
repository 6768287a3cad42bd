// CheckForCollisions: the overlap test of the object placer's probe. It moves the probe (an
// invisible copy whose colliders are triggers on a kinematic body) to a candidate pose, lets one
// physics step pass and marks the check when anything overlaps the probe meanwhile.
#pragma once

#include "engine/object/component.h"
#include "world/position_check.h"

namespace sinkhole {

class CheckForCollisions : public engine::Component {
  public:
    PositionCheck* managerPositionChecks = nullptr;

    // Stepwise: ends after the physics step that saw the probe at the candidate pose.
    engine::Routine IsColliding(PositionCheck* check);
    // The same test in two halves, for a routine that waits for the steps itself:
    // Begin, then the number of physics-step waits StepsToWait() gives, then End.
    void Begin(PositionCheck* check);
    static int StepsToWait();
    void End() { managerPositionChecks = nullptr; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace sinkhole
