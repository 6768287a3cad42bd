/*
 * Each function gives the tween system a getter, a setter and an end value for one widget field,
 * and returns the handle of the new tween. DOAnchorPos builds its tween on the manager directly.
 * The others call the shared helpers DOFloat, DOFade, DOColor and DOFill, passing on the caller's
 * killPrevious choice. The accessors capture a raw pointer to the widget, so a tween must not run
 * after its widget is gone.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/runtime.h"
#include "engine/tween/tween_helpers.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The manager tweens a Vector3 here, so z is held at 0 on the way in and dropped by the setter.
TweenHandle DOAnchorPos(RectTransform& r, Vector2 end, float duration, bool killPrevious) {
    TweenManager& m = Runtime::Get().tweens();
    if (killPrevious) {
        // This has to come before the new tween is tagged with the same target and name, or the
        // kill would match that one too.
        m.Kill(&r, "anchorPos");
    }
    RectTransform* p = &r;
    return m
        .To(
            [p] {
                return Vector3{p->anchoredPosition.x, p->anchoredPosition.y, 0.0f};
            },
            [p](Vector3 v) {
                p->anchoredPosition = {v.x, v.y};
            },
            Vector3{end.x, end.y, 0.0f}, duration)
        .SetTarget(&r, "anchorPos")
        .SetLink(r.Life());
}

// The tag is the same for X, Y and the two-axis tween, so a kill by "anchorPos" does not tell the
// axes apart.
TweenHandle DOAnchorPosX(RectTransform& r, float end, float duration, bool killPrevious) {
    RectTransform* p = &r;
    return DOFloat(
        r, "anchorPos", [p] { return p->anchoredPosition.x; },
        [p](float x) { p->anchoredPosition.x = x; }, end, duration, killPrevious);
}

TweenHandle DOAnchorPosY(RectTransform& r, float end, float duration, bool killPrevious) {
    RectTransform* p = &r;
    return DOFloat(
        r, "anchorPos", [p] { return p->anchoredPosition.y; },
        [p](float y) { p->anchoredPosition.y = y; }, end, duration, killPrevious);
}

// The inner call passes accessors, so it resolves to the helper overload and does not recurse.
TweenHandle DOFade(Graphic& g, float endAlpha, float duration, bool killPrevious) {
    Graphic* p = &g;
    return DOFade(
        g, [p] { return p->color; }, [p](Color c) { p->color = c; }, endAlpha, duration,
        killPrevious);
}

TweenHandle DOColor(Graphic& g, Color end, float duration, bool killPrevious) {
    Graphic* p = &g;
    return DOColor(
        g, [p] { return p->color; }, [p](Color c) { p->color = c; }, end, duration, killPrevious);
}

TweenHandle DOFade(CanvasGroup& g, float endAlpha, float duration, bool killPrevious) {
    CanvasGroup* p = &g;
    return DOFloat(
        g, "alpha", [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, endAlpha, duration,
        killPrevious);
}

TweenHandle DOFillAmount(Image& i, float end, float duration, bool killPrevious) {
    Image* p = &i;
    return DOFill(
        i, [p] { return p->fillAmount; }, [p](float f) { p->fillAmount = f; }, end, duration,
        killPrevious);
}

}  // namespace engine
