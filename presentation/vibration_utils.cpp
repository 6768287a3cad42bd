/*
 * Limits how often the device vibrates; a refused call leaves the stored time alone, so it does
 * not lengthen the wait.
 */
#include "presentation/vibration_utils.h"

#include "engine/platform/device.h"
#include "engine/time/time.h"

namespace sinkhole {

void VibrationUtils::VibrateWithCustomMax(float max) {
    const float now = engine::Time::unscaledTime();
    if (now - lastVibration > max) {
        lastVibration = now;
        engine::Device::Vibrate(engine::Device::Vibration::Heavy);
    }
}

}  // namespace sinkhole
