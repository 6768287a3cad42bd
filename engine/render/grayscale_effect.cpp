#include "engine/render/grayscale_effect.h"

#include "engine/math/mathf.h"
#include "engine/object/kept_search.h"
#include "engine/runtime.h"

namespace engine {

float GrayscaleEffect::CurrentAmount() {
    // Asked every frame of the window, where a search would walk every object.
    thread_local KeptSearch<GrayscaleEffect> effects;
    const auto& found = effects.Find(Runtime::Get());
    return found.empty() ? 0.0f : mathf::Clamp01(found.front()->amount);
}

}  // namespace engine
