#include "engine/platform/device.h"

#include "engine/runtime.h"

namespace engine {

void Device::Vibrate(Vibration /*v*/) {
    ++Runtime::Get().Service<Device>().vibrationCount;
}

void Device::SendGameState(int code) {
    Runtime::Get().Service<Device>().gameStates.push_back(code);
}

}  // namespace engine
