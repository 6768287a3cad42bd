// Device services as the game asks for them: one-shot vibration, the channel service's
// game-state notification, and what the device tells about itself. On this platform
// notifications are recorded (a notification also logs a line and reaches its listeners) rather
// than sent anywhere, so tests and reports can see what the game asked for; a vibration is
// recorded too and rumbles the haptic device when the windowed run installed one, or else goes to
// the stand-in the run installed (a shake of the picture) with the pulse's strength and length. The
// multi-touch switch says whether fingers after the first one held are taken (the window reads
// it).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Haptics;

class Device {
  public:
    enum class Vibration { Light, Medium, Heavy };

    // The player's setting: when off, vibrations are neither made nor counted.
    bool vibrationOn = true;
    int vibrationCount = 0;
    std::vector<int> gameStates;  // every game-state code sent to the channel service, in order
    Haptics* haptics = nullptr;   // not owned; null without a device
    // Felt some other way when no haptic device rumbles: strength 0..1, length in seconds.
    std::function<void(float strength, float seconds)> standIn;
    bool multiTouchEnabled = true;
    // Called with each game-state code as it is sent.
    std::vector<std::function<void(int)>> gameStateListeners;

    static void Vibrate(Vibration v);
    // 1 lobby shown, 2 match start requested, 3 battle-royale match ended, 4 skin list opened.
    static void SendGameState(int code);
    static void SetMultiTouchEnabled(bool on);

    static std::string Name();             // the machine's name
    static std::string Platform();         // the run-time platform ("Linux", ...)
    static std::string Model();            // the processor architecture
    static std::string OperatingSystem();  // system name and release
    static std::string SystemLanguage();   // "English", "Chinese", ... or "Unknown"
};

}  // namespace engine
