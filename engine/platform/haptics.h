// Haptics: the device's rumble through SDL's haptic subsystem, on the first haptic device that
// can rumble. The windowed run opens it; without a device Open fails and vibration requests
// are dropped (the device service still counts them).
#pragma once

#include <memory>
#include <string>

namespace engine {

class Haptics {
  public:
    // Null, with `error` set, when there is no haptic device that can rumble.
    static std::unique_ptr<Haptics> Open(std::string& error);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // strength 0..1 for `ms` milliseconds; a new rumble replaces one still running.
    void Rumble(float strength, int ms);

  private:
    Haptics() = default;
    void* device_ = nullptr;  // SDL_Haptic*
};

}  // namespace engine
