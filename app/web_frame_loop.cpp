#include <cstdint>

#include <emscripten.h>
#include <emscripten/stack.h>

#include "app/frame_loop.h"

namespace sinkhole {

namespace {

Frame* running = nullptr;

void Tick() {
    if (const std::optional<int> code = (*running)()) {
        emscripten_cancel_main_loop();
        // The page learns that the run is over (a test waits for it).
        EM_ASM(
            {
                if (Module['onGameExit'])
                    Module['onGameExit']($0);
            },
            *code);
    }
}

}  // namespace

int RunFrames(const Frame& frame) {
    // The browser calls each frame after main has returned to it. The frame's callables hold
    // the window's run by reference, on the stack of the calls that led here; so from the moment
    // main has gone, every call from the page (frames, input, sound) runs on the stack below this
    // one, and what lies above it stays as it was.
    running = new Frame(frame);
    const uintptr_t floor = emscripten_stack_get_current();
    EM_ASM(
        {
            var floor = $0;
            addOnPostRun(function() { stackRestore(floor); });
        },
        floor);
    // The browser's own frame rate; the call does not return.
    emscripten_set_main_loop(Tick, 0, 1);
    return 0;
}

}  // namespace sinkhole
