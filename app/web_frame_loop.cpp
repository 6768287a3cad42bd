#include <cmath>
#include <cstdint>

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>

#include "app/frame_loop.h"

namespace sinkhole {

namespace {

Frame* running = nullptr;

// The window takes the size of the canvas's box on the page, which fills the browser's window:
// it follows the browser window's size and the phone's turning.
void FitCanvas() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0 ||
        emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) !=
            EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    const int width = static_cast<int>(std::lround(cssWidth));
    const int height = static_cast<int>(std::lround(cssHeight));
    int now = 0;
    int nowHigh = 0;
    SDL_GetWindowSize(window, &now, &nowHigh);
    if (width > 0 && height > 0 && (width != now || height != nowHigh)) {
        SDL_SetWindowSize(window, width, height);
    }
}

void Tick() {
    FitCanvas();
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
