// Input: the virtual joystick axes ("Horizontal", "Vertical", each in -1..1) and whatever the
// platform layer feeds in. Tests and the headless autopilot set the axes directly.
#pragma once

#include <map>
#include <string>

namespace engine {

class Input {
  public:
    float GetAxis(const std::string& name) const;
    void SetAxis(const std::string& name, float value);

    static float Axis(const std::string& name);

    // Touches (or presses of the main mouse button) that began in this frame's events.
    int tapsBegan() const { return tapsBegan_; }
    void SetTapsBegan(int n) { tapsBegan_ = n < 0 ? 0 : n; }

  private:
    std::map<std::string, float> axes_;
    int tapsBegan_ = 0;
};

}  // namespace engine
