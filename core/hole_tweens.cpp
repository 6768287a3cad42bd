/*
 * Starts and stops tweens on a transform's scale and rotation and on an image's fill. Each start
 * passes killPrevious, while the two stop methods ask the runtime's tween manager to kill by
 * object address and property tag.
 */
#include "core/hole_tweens.h"

#include "engine/object/transform.h"
#include "engine/runtime.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_helpers.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"

namespace sinkhole {

void HoleTweens::ScaleTo(engine::Transform& t, engine::Vector3 end, float seconds, Curve curve) {
    engine::DOScale(t, end, seconds, /*killPrevious=*/true)
        .SetEase(curve == Curve::OutBack ? engine::Ease::OutBack : engine::Ease::Linear);
}

void HoleTweens::StopScale(engine::Transform& t) {
    engine::Runtime::Get().tweens().Kill(&t, "scale");
}

void HoleTweens::Fill(engine::Image& image, float end, float seconds) {
    // The getter and setter keep this pointer by value and run after Fill has returned, so the
    // image itself must still be there while the tween runs.
    engine::Image* img = &image;
    engine::DOFill(
        image, [img] { return img->fillAmount; }, [img](float f) { img->fillAmount = f; }, end,
        seconds, /*killPrevious=*/true);
}

void HoleTweens::StopFill(engine::Image& image) {
    engine::Runtime::Get().tweens().Kill(&image, "fill");
}

void HoleTweens::SpinForever(engine::Transform& t, float degrees, float seconds) {
    // Linear easing keeps the speed even across the loops: 360 degrees in 4 seconds is a steady 90
    // a second.
    engine::DORotateBy(t, {0, degrees, 0}, seconds, /*killPrevious=*/true)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

}  // namespace sinkhole
