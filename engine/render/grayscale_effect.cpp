/*
 * Looks up a GrayscaleEffect through the runtime and returns its amount clamped to 0 to 1.
 */
#include "engine/render/grayscale_effect.h"

#include "engine/math/mathf.h"
#include "engine/runtime.h"

namespace engine {

float GrayscaleEffect::CurrentAmount() {
    const GrayscaleEffect* g = Runtime::Get().FindObjectOfType<GrayscaleEffect>();
    return g ? mathf::Clamp01(g->amount) : 0.0f;
}

}  // namespace engine
