/*
 * Carries out the game's device requests on the Device service held by Runtime, and answers
 * questions about the machine through uname and SDL. Vibrations and game states are first recorded
 * in the service's public fields, then passed to whatever is installed there.
 */
#include "engine/platform/device.h"

#include <sys/utsname.h>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/log/logger.h"
#include "engine/platform/haptics.h"
#include "engine/runtime.h"

namespace engine {

namespace {
// How one-shot vibrations feel: strength 0..1 and length in milliseconds.
struct Pulse {
    float strength;
    int ms;
};
// Heavy leaves the switch for the last return, which also covers a value outside the enum.
Pulse PulseOf(Device::Vibration v) {
    switch (v) {
        case Device::Vibration::Light:
            return {0.3f, 40};
        case Device::Vibration::Medium:
            return {0.6f, 80};
        case Device::Vibration::Heavy:
            break;
    }
    return {1.0f, 150};
}
}  // namespace

void Device::Vibrate(Vibration v) {
    Device& d = Runtime::Get().Service<Device>();
    if (!d.vibrationOn) {
        return;
    }
    ++d.vibrationCount;
    const Pulse p = PulseOf(v);
    if (d.haptics) {
        d.haptics->Rumble(p.strength, p.ms);
    } else if (d.standIn) {
        d.standIn(p.strength, static_cast<float>(p.ms) / 1000.0f);
    }
}

void Device::SetMultiTouchEnabled(bool on) {
    Runtime::Get().Service<Device>().multiTouchEnabled = on;
}

void Device::SendGameState(int code) {
    Device& d = Runtime::Get().Service<Device>();
    // Recorded before the listeners run, so each of them finds its code already in the list.
    d.gameStates.push_back(code);
    Log::Info(fmt::format("GameState {}", code));
    // A copy: a listener may add or remove listeners.
    const auto listeners = d.gameStateListeners;
    for (const auto& listener : listeners) {
        listener(code);
    }
}

namespace {
utsname System() {
    utsname u{};
    if (uname(&u) != 0) {
        // A zeroed struct makes every field an empty string.
        u = {};
    }
    return u;
}
}  // namespace

std::string Device::Name() {
    return System().nodename;
}

std::string Device::Platform() {
    return SDL_GetPlatform();
}

std::string Device::Model() {
    return System().machine;
}

std::string Device::OperatingSystem() {
    const utsname u = System();
    return fmt::format("{} {}", u.sysname, u.release);
}

std::string Device::SystemLanguage() {
    std::string language = "Unknown";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Only the most preferred locale counts. The code is copied because the list is freed
        // below.
        const std::string code = locales[0].language ? locales[0].language : "";
        if (code == "en") {
            language = "English";
        } else if (code == "zh") {
            language = "Chinese";
        }
        SDL_free(locales);
    }
    return language;
}

}  // namespace engine
