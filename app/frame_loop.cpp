/*
 * Drives frames in a blocking loop.
 */
#include "app/frame_loop.h"

namespace sinkhole {

// An exit code of 0 also stops it; only nullopt continues.
int RunFrames(const Frame& frame) {
    for (;;) {
        if (const std::optional<int> code = frame()) {
            return *code;
        }
    }
}

}  // namespace sinkhole
