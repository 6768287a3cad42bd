// Tween shorthands for widgets, on the current runtime's tween manager, tagged with the widget
// (and a property name) and linked to its life: a rectangle's anchored position ("anchorPos"),
// a graphic's colour ("color") or alpha ("alpha"), a canvas group's alpha, an image's fill.
#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {

class RectTransform;
class Graphic;
class CanvasGroup;
class Image;

TweenHandle DOAnchorPos(RectTransform& r, Vector2 end, float duration, bool killPrevious = false);
TweenHandle DOAnchorPosX(RectTransform& r, float end, float duration, bool killPrevious = false);
TweenHandle DOAnchorPosY(RectTransform& r, float end, float duration, bool killPrevious = false);
TweenHandle DOFade(Graphic& g, float endAlpha, float duration, bool killPrevious = false);
TweenHandle DOColor(Graphic& g, Color end, float duration, bool killPrevious = false);
TweenHandle DOFade(CanvasGroup& g, float endAlpha, float duration, bool killPrevious = false);
TweenHandle DOFillAmount(Image& i, float end, float duration, bool killPrevious = false);

}  // namespace engine
