/*
 * Builds ready-made tweens for transforms and for properties reached through accessors. Each
 * helper hands a small lambda to one shared function, which fetches the current runtime's manager,
 * kills earlier tweens with the same tag if asked, runs the lambda to create the tween, then tags
 * and links it. No value is read or written at the call: the getter first runs when the tween
 * starts to play.
 */
#include "engine/tween/tween_helpers.h"

#include "engine/math/mathf.h"
#include "engine/runtime.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {

// Tags and links a fresh tween; the kill comes first so that the new tween survives it.
template <class Make>
TweenHandle Tagged(Object& target, std::string_view property, bool killPrevious, Make make) {
    TweenManager& m = Runtime::Get().tweens();
    if (killPrevious) {
        // Only marks the old tweens dead: the value stays where they left it and their completion
        // callbacks do not run.
        m.Kill(&target, property);
    }
    // The transform helpers' accessors hold a bare reference, so the link is what stops the tween
    // from calling them once the object is gone.
    return make(m).SetTarget(&target, property).SetLink(target.Life());
}

}  // namespace

TweenHandle DOScale(Transform& t, Vector3 end, float duration, bool killPrevious) {
    return Tagged(t, "scale", killPrevious, [&](TweenManager& m) {
        return m.To([&t] { return t.localScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, end,
                    duration);
    });
}

TweenHandle DOLocalMove(Transform& t, Vector3 end, float duration, bool killPrevious) {
    return Tagged(t, "position", killPrevious, [&](TweenManager& m) {
        return m.To([&t] { return t.localPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); },
                    end, duration);
    });
}

TweenHandle DOMove(Transform& t, Vector3 end, float duration, bool killPrevious) {
    // Shares its tag with DOLocalMove, so killPrevious in either one stops a running tween of the
    // other.
    return Tagged(t, "position", killPrevious, [&](TweenManager& m) {
        return m.To([&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, end,
                    duration);
    });
}

TweenHandle DOLocalRotate(Transform& t, Vector3 eulerEnd, float duration, bool killPrevious) {
    return Tagged(t, "rotation", killPrevious, [&](TweenManager& m) {
        return m.To([&t] { return t.localRotation(); },
                    [&t](Quaternion q) { t.SetLocalRotation(q); }, Quaternion::Euler(eulerEnd),
                    duration);
    });
}

TweenHandle DORotateBy(Transform& t, Vector3 deltaEuler, float duration, bool killPrevious) {
    return Tagged(t, "rotation", killPrevious, [&](TweenManager& m) {
        // The angles are passed on as they are; turned into a quaternion, 360 degrees would be the
        // same orientation as 0.
        return m.RotateBy([&t] { return t.localRotation(); },
                          [&t](Quaternion q) { t.SetLocalRotation(q); }, deltaEuler, duration);
    });
}

TweenHandle DOFloat(Object& target, std::string_view property, std::function<float()> get,
                    std::function<void(float)> set, float end, float duration, bool killPrevious) {
    return Tagged(target, property, killPrevious, [&](TweenManager& m) {
        return m.To(std::move(get), std::move(set), end, duration);
    });
}

TweenHandle DOColor(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                    Color end, float duration, bool killPrevious) {
    return Tagged(target, "color", killPrevious, [&](TweenManager& m) {
        return m.To(std::move(get), std::move(set), end, duration);
    });
}

TweenHandle DOFade(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                   float endAlpha, float duration, bool killPrevious) {
    return Tagged(target, "alpha", killPrevious, [&](TweenManager& m) {
        return m.To([get] { return get ? get().a : 0.0f; },
                    [get, set](float a) {
                        Color c = get ? get() : Color{};
                        c.a = a;
                        if (set) {
                            set(c);
                        }
                    },
                    endAlpha, duration);
    });
}

TweenHandle DOFill(Object& target, std::function<float()> get, std::function<void(float)> set,
                   float end, float duration, bool killPrevious) {
    return Tagged(target, "fill", killPrevious, [&](TweenManager& m) {
        // Clamping the end as well keeps the timing right: going from 0 to a raw 1.5, the fill
        // would sit at 1 from two thirds of the eased progress onwards.
        return m.To(
            std::move(get),
            [set = std::move(set)](float v) {
                if (set) {
                    set(mathf::Clamp01(v));
                }
            },
            mathf::Clamp01(end), duration);
    });
}

}  // namespace engine
