/*
 * Forwards static calls to the current Runtime's clock, caching nothing, so readings follow that
 * clock and SetTimeScale changes it directly.
 */
#include "engine/time/time.h"

#include "engine/runtime.h"

namespace engine {

float Time::time() {
    return static_cast<float>(Runtime::Get().clock().time);
}
double Time::timeAsDouble() {
    return Runtime::Get().clock().time;
}
float Time::deltaTime() {
    return Runtime::Get().clock().deltaTime;
}
float Time::fixedDeltaTime() {
    return Runtime::Get().clock().fixedDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(Runtime::Get().clock().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return Runtime::Get().clock().unscaledDeltaTime;
}
float Time::timeScale() {
    return Runtime::Get().clock().timeScale;
}
void Time::SetTimeScale(float s) {
    // Negative input is stored as 0, so -0.5 becomes 0; larger scales have no upper limit.
    Runtime::Get().clock().timeScale = s < 0 ? 0 : s;
}
std::uint64_t Time::frameCount() {
    return Runtime::Get().clock().frameCount;
}

}  // namespace engine
