// Shorthands that tween a Transform, or any object's property through accessors, on the
// current runtime's tween manager. Each tags its tween with the object (for a Transform, the
// Transform itself) and a property name, and links it to the object's lifetime. None stops
// other tweens unless asked to with killPrevious, which first kills the tweens on that same
// target and property.
#pragma once

#include <functional>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"
#include "engine/tween/tween.h"

namespace engine {

// Property "scale": local scale.
TweenHandle DOScale(Transform& t, Vector3 end, float duration, bool killPrevious = false);
// Property "position": local position.
TweenHandle DOLocalMove(Transform& t, Vector3 end, float duration, bool killPrevious = false);
// Property "position": world position.
TweenHandle DOMove(Transform& t, Vector3 end, float duration, bool killPrevious = false);
// Property "rotation": to local Euler angles, the shortest way round.
TweenHandle DOLocalRotate(Transform& t, Vector3 eulerEnd, float duration,
                          bool killPrevious = false);
// Property "rotation": by Euler angles about the local axes, relative to the rotation at start.
TweenHandle DORotateBy(Transform& t, Vector3 deltaEuler, float duration, bool killPrevious = false);

TweenHandle DOFloat(Object& target, std::string_view property, std::function<float()> get,
                    std::function<void(float)> set, float end, float duration,
                    bool killPrevious = false);
// Property "color".
TweenHandle DOColor(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                    Color end, float duration, bool killPrevious = false);
// Property "alpha": only the alpha of the colour moves; the rest is read afresh on each write.
TweenHandle DOFade(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                   float endAlpha, float duration, bool killPrevious = false);
// Property "fill": a 0..1 amount; written values stay in 0..1 even under overshooting eases.
TweenHandle DOFill(Object& target, std::function<float()> get, std::function<void(float)> set,
                   float end, float duration, bool killPrevious = false);

}  // namespace engine
