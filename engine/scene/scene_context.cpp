#include "engine/scene/scene_context.h"

#include <atomic>

namespace engine {

size_t SceneContext::NextSlot() {
    // The numbering is the one thing shared by every runtime of the program.
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace engine
