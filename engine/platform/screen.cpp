/*
 * Reads and writes the one Screen object held as a service by the current runtime.
 */
#include "engine/platform/screen.h"

#include "engine/runtime.h"

namespace engine {

int Screen::Width() {
    return Runtime::Get().Service<Screen>().width;
}

int Screen::Height() {
    return Runtime::Get().Service<Screen>().height;
}

// Sizes below 1 become 1, so Set(0, 1280) stores 1 by 1280 and ratios never divide by zero.
void Screen::Set(int width, int height) {
    Screen& s = Runtime::Get().Service<Screen>();
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
}

bool Screen::FullScreen() {
    return Runtime::Get().Service<Screen>().fullScreen;
}

void Screen::SetFullScreen(bool on) {
    Runtime::Get().Service<Screen>().fullScreen = on;
}

}  // namespace engine
