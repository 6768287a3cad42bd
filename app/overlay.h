// Overlay: Dear ImGui on the game window through its SDL2 and OpenGL 3 backends. Owns the
// ImGui context and the HUD fonts, takes the window's events, and brackets each frame's HUD
// drawing; the picture below it is left as the renderer drew it.
#pragma once

#include <memory>
#include <string>

#include "app/hud_fonts.h"

namespace engine {
class Window;
}

namespace sinkhole {

class Overlay {
  public:
    // Needs the window's GL context current; null and `error` set when a backend fails.
    static std::unique_ptr<Overlay> Create(engine::Window& window, const std::string& glyphText,
                                           std::string& error);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // `sdlEvent` is a const SDL_Event*, as the window passes it on.
    void ProcessEvent(const void* sdlEvent);
    void BeginFrame();
    // Draws what was built since BeginFrame into the current framebuffer.
    void EndFrame();
    const HudFonts& fonts() const { return fonts_; }

  private:
    Overlay() = default;
    HudFonts fonts_;
    bool sdlStarted_ = false;
    bool glStarted_ = false;
    unsigned fontTexture_ = 0;
};

}  // namespace sinkhole
