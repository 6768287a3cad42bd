// Device services as the game asks for them: one-shot vibration and the channel service's
// game-state notification. Requests are recorded (so tests and reports can see what the game
// asked for); a vibration also rumbles the haptic device when the windowed run installed one.
#pragma once

#include <vector>

namespace engine {

class Haptics;

class Device {
  public:
    enum class Vibration { Light, Medium, Heavy };

    int vibrationCount = 0;
    std::vector<int> gameStates;  // every game-state code sent to the channel service, in order
    Haptics* haptics = nullptr;   // not owned; null without a device

    static void Vibrate(Vibration v);
    // 1 lobby shown, 2 match start requested, 3 battle-royale match ended, 4 skin list opened.
    static void SendGameState(int code);
};

}  // namespace engine
