// VibrationUtils: the game's one-shot vibration helpers over the device service.
#pragma once

#include "engine/platform/device.h"

namespace sinkhole {

struct VibrationUtils {
    enum class Strength { Light, Medium, Heavy };
    static void Vibrate(Strength s) {
        engine::Device::Vibrate(s == Strength::Light    ? engine::Device::Vibration::Light
                                : s == Strength::Medium ? engine::Device::Vibration::Medium
                                                        : engine::Device::Vibration::Heavy);
    }
};

}  // namespace sinkhole
