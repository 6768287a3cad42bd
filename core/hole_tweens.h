// The few animations a hole plays (content scale, experience fill, crown spin), in one place so
// that every caller stops the running animation of the same property the same way.
#pragma once

#include "engine/math/vector.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace sinkhole {

struct HoleTweens {
    enum class Curve { Linear, OutBack };
    // Stops the scale animation running on `t`, then animates its local scale to `end`.
    static void ScaleTo(engine::Transform& t, engine::Vector3 end, float seconds, Curve curve);
    static void StopScale(engine::Transform& t);
    // Stops the fill animation running on `image`, then animates its fill to `end`.
    static void Fill(engine::Image& image, float end, float seconds);
    static void StopFill(engine::Image& image);
    // Turns `t` about its vertical axis by `degrees` every `seconds`, without end.
    static void SpinForever(engine::Transform& t, float degrees, float seconds);
};

}  // namespace sinkhole
