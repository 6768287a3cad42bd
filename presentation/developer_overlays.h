// Two developer readouts drawn over the picture: FPSDisplay, a smoothed frame time with its
// frames per second, and TapPerSecDisplay, how many taps began in the last second. Each keeps
// its figure every frame and describes its label when the overlay is drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/gui.h"

namespace sinkhole {

// The label both readouts use: a rectangle the screen's width wide and 2 % of its height tall,
// text 5 % of the height, dark blue.
inline constexpr engine::Color kReadoutColor{0.0f, 0.0f, 0.5f, 1.0f};

class FPSDisplay : public engine::GuiBehaviour {
  public:
    float deltaTime = 0.0f;  // smoothed frame time, seconds

    // "20.0 ms (50 fps)".
    static std::string Format(float deltaTime);

    void Update() override;
    void OnGUI(engine::Gui& gui) override;
};

class TapPerSecDisplay : public engine::GuiBehaviour {
  public:
    std::vector<float> taps;  // seconds of game time, oldest first
    float tapsPerSecond = 0.0f;

    // "TPS 3.0)": the lone closing parenthesis is part of the readout.
    static std::string Format(float tapsPerSecond);
    // One frame's bookkeeping: `began` taps at `now`, then what is at least 1 s old goes.
    void Count(int began, float now);

    void Update() override;
    void OnGUI(engine::Gui& gui) override;
};

}  // namespace sinkhole
