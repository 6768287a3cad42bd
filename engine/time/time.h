// Game clock of the current runtime: game time, frame time, the fixed physics step, unscaled
// time and the frame count. Read through the static accessors; only the Runtime advances it.
#pragma once

#include <cstdint>

namespace engine {

struct Clock {
    double time = 0.0;          // game time, seconds
    double unscaledTime = 0.0;  // wall of frames, seconds, ignoring timeScale
    float deltaTime = 0.0f;     // this frame's game time step (the fixed step inside physics)
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;  // physics step, seconds
    float timeScale = 1.0f;
    double fixedTime = 0.0;        // game time of the last physics step
    std::uint64_t frameCount = 0;  // frames begun since the runtime started
    bool inFixedStep = false;
};

class Time {
  public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float fixedDeltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static std::uint64_t frameCount();
};

}  // namespace engine
