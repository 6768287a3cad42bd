/*
 * Finds a usable rumble device and owns it together with one reference to SDL's haptic subsystem.
 * Open either hands back an object holding both or undoes its work and returns null, so Rumble has
 * a ready device.
 */
#include "engine/platform/haptics.h"

#include <algorithm>

#include <SDL.h>
#include <fmt/format.h>

namespace engine {

std::unique_ptr<Haptics> Haptics::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        error = fmt::format("no haptics: {}", SDL_GetError());
        return nullptr;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) {
            continue;
        }
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            std::unique_ptr<Haptics> out(new Haptics());
            out->device_ = h;
            return out;
        }
        // Closed before trying the next index, since only the chosen device is kept open.
        SDL_HapticClose(h);
    }
    error = "no haptic device that can rumble";
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

Haptics::~Haptics() {
    if (device_) {
        // The device must be closed while its subsystem is still running, hence this order.
        SDL_HapticClose(static_cast<SDL_Haptic*>(device_));
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

// A negative duration becomes 0; cast directly, -1 would turn into 4294967295, which SDL treats as
// endless.
void Haptics::Rumble(float strength, int ms) {
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(device_), std::clamp(strength, 0.0f, 1.0f),
                         static_cast<Uint32>(std::max(0, ms)));
}

}  // namespace engine
