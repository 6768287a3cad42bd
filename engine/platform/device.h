// Device services as the game asks for them: one-shot vibration and the channel service's
// game-state notification. On this platform both are recorded (and logged for diagnostics)
// rather than sent anywhere, so tests and reports can see what the game asked for.
#pragma once

#include <vector>

namespace engine {

class Device {
  public:
    enum class Vibration { Light, Medium, Heavy };

    int vibrationCount = 0;
    std::vector<int> gameStates;  // every game-state code sent to the channel service, in order

    static void Vibrate(Vibration v);
    // 1 lobby shown, 2 match start requested, 3 battle-royale match ended, 4 skin list opened.
    static void SendGameState(int code);
};

}  // namespace engine
