// Screen: the size in pixels of what the game is drawn into. The windowed run sets it from the
// window every frame; headless runs and tests keep a portrait phone's screen, so that what reads
// the screen (cameras' aspect, canvas scaling) behaves there as on a device.
#pragma once

namespace engine {

struct Screen {
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    int width = kDefaultWidth;    // pixels
    int height = kDefaultHeight;  // pixels

    // The current runtime's screen.
    static int Width();
    static int Height();
    static void Set(int width, int height);
};

}  // namespace engine
