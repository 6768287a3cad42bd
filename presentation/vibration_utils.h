// VibrationUtils: the game's entry point for vibration. Vibrate(type) names a pattern but plays
// none; StrongVibrate and VibrateWithCustomMax make one device vibration each, at most one per
// gap of unscaled time, so a paused or slowed game still counts the gap.
#pragma once

#include <cstdint>

namespace sinkhole {

struct VibrationUtils {
    enum class VibrationType : std::int32_t {
        ExtraSmall = 0,
        Light = 1,
        Medium = 2,
        Strong = 3,
        Double = 4,
        DoubleLight = 5,
        Triple = 6,
    };

    // Kept for the life of the process, across matches.
    static inline float lastVibration = 0.0f;          // unscaled seconds of the last one made
    static inline float timeBetweenVibrations = 1.0f;  // seconds

    // The player's hole calls this each time it scores; no pattern is played.
    static void Vibrate(VibrationType /*type*/) {}
    static void StrongVibrate() { VibrateWithCustomMax(timeBetweenVibrations); }
    // One device vibration unless the last throttled one is at most `max` seconds ago.
    static void VibrateWithCustomMax(float max);
};

}  // namespace sinkhole
