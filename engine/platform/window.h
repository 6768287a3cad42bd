// Window: the SDL2 window with its OpenGL 3.3 core context, the event pump with the steering
// devices (keyboard, a mouse or touch drag, a gamepad's left stick) and screenshots. Knows
// nothing of what is drawn; the render layer and overlays draw between PumpEvents and Present.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Input;

class Window {
  public:
    // Opens a resizable window; returns null and sets `error` when no display or GL context is
    // available. With `fitToScreen` a window taller or wider than the screen's usable area is
    // shrunk to fit it, keeping its shape.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                        std::string& error, bool fitToScreen = false);
    // The largest size of the shape of w x h that fits in boundsW x boundsH (w x h itself when it
    // fits).
    struct Size {
        int width = 0;
        int height = 0;
    };
    static Size FitInside(int w, int h, int boundsW, int boundsH);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending events and sets the joystick axes; returns false once the user asked to
    // quit (closed the window, or pressed Escape while quitOnEscape holds). Keys win over a drag,
    // a drag over the gamepad. F11 and Alt+Enter switch between the window and the full screen;
    // the size follows at once.
    bool PumpEvents(Input& input);
    // Off while the game takes Escape for itself (to leave a panel, to pause).
    bool quitOnEscape = true;
    // Off: a finger touching while another is held is not taken (neither its events nor a tap).
    bool multiTouch = true;
    // Sees every event first, as a const SDL_Event*, so overlays can take their input without
    // this header depending on SDL.
    std::function<void(const void* sdlEvent)> onEvent;
    void Clear(float r, float g, float b);
    void Present();
    int width() const { return width_; }
    int height() const { return height_; }
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // Writes the current back buffer as a PNG; false on failure.
    bool SaveScreenshot(const std::string& path) const;
    // The SDL_Window* and its SDL_GLContext, for overlays that drive SDL themselves.
    void* nativeWindow() const { return window_; }
    void* glContext() const { return context_; }

    // A drag this many pixels long steers at full speed.
    static constexpr float kDragRadius = 80.0f;
    static constexpr float kGamepadDeadZone = 0.2f;

  private:
    Window() = default;
    void HandleDevice(const void* sdlEvent);
    // False for the events of a finger that multi-touch being off leaves out.
    bool TakesFinger(const void* sdlEvent);
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    void* gamepad_ = nullptr;  // SDL_GameController*, the first one plugged in
    int gamepadId_ = -1;       // its joystick instance id
    bool gamepadStarted_ = false;
    bool dragging_ = false;
    bool fingerHeld_ = false;
    long long finger_ = 0;  // the finger held, while fingerHeld_
    int pressX_ = 0;
    int pressY_ = 0;
    int pointerX_ = 0;
    int pointerY_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
