#include "engine/platform/device.h"

#include "engine/platform/haptics.h"
#include "engine/runtime.h"

namespace engine {

namespace {
// How one-shot vibrations feel: strength 0..1 and length in milliseconds.
struct Pulse {
    float strength;
    int ms;
};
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
    ++d.vibrationCount;
    if (d.haptics) {
        const Pulse p = PulseOf(v);
        d.haptics->Rumble(p.strength, p.ms);
    }
}

void Device::SendGameState(int code) {
    Runtime::Get().Service<Device>().gameStates.push_back(code);
}

}  // namespace engine
