// Pass timer: GL timestamps at the boundaries of a frame's passes (none in the browser), kept in
// two sets so that a frame reads the set of the frame before, which the driver has finished: timing
// never makes drawing wait. Needs a current GL context.
#pragma once

#include <array>

#include "engine/render/gl_api.h"
#include "engine/render/renderer.h"

namespace engine {

class PassTimer {
  public:
    enum Mark { kStart, kShadow, kProps, kGround, kSeeThrough, kMarks };

    void Create();
    void Destroy();
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no timer queries: the passes go untimed.
    void Stamp(Mark) {}
#else
    void Stamp(Mark m) {
        glQueryCounter(queries_[current_][m], GL_TIMESTAMP);
    }
#endif
    // Ends the frame: reads the previous frame's set into `out` when it is ready.
    void EndFrame(RenderPassTimes& out);

  private:
    std::array<std::array<GLuint, kMarks>, 2> queries_{};
    std::array<bool, 2> issued_{};
    int current_ = 0;
};

}  // namespace engine
