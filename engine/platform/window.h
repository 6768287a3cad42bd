// Window: the SDL2 window with its OpenGL 3.3 core context, the event pump and screenshots.
// Knows nothing of what is drawn; the render layer draws between BeginFrame and EndFrame.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Input;

class Window {
  public:
    // Opens a window; returns null and sets `error` when no display or GL context is available.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending events; returns false once the user asked to quit.
    bool PumpEvents(Input& input);
    void Clear(float r, float g, float b);
    void Present();
    int width() const { return width_; }
    int height() const { return height_; }
    // Writes the current back buffer as a PNG; false on failure.
    bool SaveScreenshot(const std::string& path) const;

  private:
    Window() = default;
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
