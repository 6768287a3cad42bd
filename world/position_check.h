// PositionCheck: one candidate pose of the object placer and whether the overlap test found
// anything there. Filled by the placer's randomizer and by the probe's trigger callbacks.
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace sinkhole {

class PositionCheck {
  public:
    bool isColliding = false;
    engine::Vector3 randomPosition{};  // world coordinates
    engine::Quaternion normalizedRotation = engine::Quaternion::Identity();

    void Reset() {
        isColliding = false;
        randomPosition = {};
        normalizedRotation = engine::Quaternion::Identity();
    }
    void ObjectIsColliding() { isColliding = true; }
    void PossitionAllowed() { isColliding = false; }
};

}  // namespace sinkhole
