// Maths: small geometric conversions the game shares.
#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector.h"

namespace sinkhole {

struct Maths {
    // A heading in degrees for a direction: up (0, 1) is 0, right 90, down 180, left 270 when
    // called with (-h, v).
    static float Vector2ToAngle(engine::Vector2 v) {
        const float deg = std::atan2(v.y, v.x) * engine::mathf::kRad2Deg;
        return std::fmod(deg - 90.0f + 360.0f, 360.0f);
    }
};

}  // namespace sinkhole
