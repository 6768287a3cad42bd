/*
 * Keeps axis values by name; the static Axis reads them from the current runtime's Input.
 */
#include "engine/platform/input.h"

#include <algorithm>

#include "engine/runtime.h"

namespace engine {

float Input::GetAxis(const std::string& name) const {
    // Looked up with find, so reading an unknown axis gives 0 without adding it.
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::SetAxis(const std::string& name, float value) {
    axes_[name] = std::clamp(value, -1.0f, 1.0f);
}

float Input::Axis(const std::string& name) {
    return Runtime::Get().input().GetAxis(name);
}

}  // namespace engine
