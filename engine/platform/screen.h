// Screen: the size in pixels of what the game is drawn into, and whether it fills the display.
// The windowed run sets both from the window every frame and follows a change of the full-screen
// wish made during a frame; headless runs and tests keep a portrait phone's screen, so that what
// reads the screen (cameras' aspect, canvas scaling) behaves there as on a device.
#pragma once

namespace engine {

struct Screen {
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    int width = kDefaultWidth;    // pixels
    int height = kDefaultHeight;  // pixels
    bool fullScreen = false;

    // The current runtime's screen.
    static int Width();
    static int Height();
    static void Set(int width, int height);
    static bool FullScreen();
    // Asks for the full screen (or the window) from the next frame on.
    static void SetFullScreen(bool on);
};

}  // namespace engine
