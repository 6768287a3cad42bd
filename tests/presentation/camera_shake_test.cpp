// Vibration where nothing can rumble: the device hands each pulse to the run's stand-in, and the
// picture's camera shakes for it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/game_world.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "presentation/camera_shake.h"

using namespace sinkhole;

// Each pulse reaches the stand-in with its strength and length, unless vibration is off.
TEST(CameraShake, TheDeviceHandsEachPulseToTheStandIn) {
    testing_support::GameWorld w;
    engine::Device& device = w.rt->Service<engine::Device>();
    std::vector<std::pair<float, float>> felt;
    device.standIn = [&felt](float strength, float seconds) {
        felt.emplace_back(strength, seconds);
    };
    engine::Device::Vibrate(engine::Device::Vibration::Light);
    engine::Device::Vibrate(engine::Device::Vibration::Heavy);
    device.vibrationOn = false;
    engine::Device::Vibrate(engine::Device::Vibration::Heavy);
    const std::vector<std::pair<float, float>> expected{{0.3f, 0.04f}, {1.0f, 0.15f}};
    EXPECT_EQ(expected, felt);
    EXPECT_EQ(2, device.vibrationCount);
}

// A pulse turns the view by a jitter that fades out over at least the shortest shake, and
// leaves it exactly as it was afterwards; a weaker pulse does not cut a stronger one short.
TEST(CameraShake, AShakeFadesAndThenLeavesTheViewAlone) {
    CameraShake shake;
    const engine::CameraView still;
    const auto turned = [&](double t) {
        engine::CameraView v = still;
        shake.Apply(v, t);
        return !(v.rotation == still.rotation);
    };
    EXPECT_FALSE(turned(0.0));
    shake.Kick(0.6f, 0.08f, 10.0);  // a medium pulse: shorter than the shortest shake
    EXPECT_FLOAT_EQ(0.6f * CameraShake::kMaxDegrees, shake.Amplitude(10.0));
    EXPECT_LT(shake.Amplitude(10.2), shake.Amplitude(10.1));
    EXPECT_TRUE(turned(10.01));
    EXPECT_GT(shake.Amplitude(10.0 + CameraShake::kMinSeconds - 0.01), 0.0f);
    EXPECT_EQ(0.0f, shake.Amplitude(10.0 + CameraShake::kMinSeconds));
    EXPECT_FALSE(turned(10.0 + CameraShake::kMinSeconds));

    shake.Kick(1.0f, 0.15f, 20.0);
    shake.Kick(0.3f, 0.04f, 20.05);
    EXPECT_GT(shake.Amplitude(20.05), 0.3f * CameraShake::kMaxDegrees);
    EXPECT_GT(shake.Amplitude(20.29), 0.0f) << "the strong pulse's own length still runs";
}
