// WindowedFeedback: what a windowed run adds for the senses: the match's sound effects through
// the audio device (volume from the stored settings, "-" and "=" change it), the rumble of a
// haptic device, the match's particle effects, and the developer readouts (--overlay, F3).
// Without an audio or haptic device the game plays on silent and still. At the end it logs how
// many sound effects it played.
#pragma once

#include <memory>

namespace engine {
class Audio;
class Haptics;
class Runtime;
}  // namespace engine

struct ImFont;

namespace sinkhole {

class WindowedFeedback {
  public:
    WindowedFeedback(engine::Runtime& rt, bool overlay);
    ~WindowedFeedback();
    WindowedFeedback(const WindowedFeedback&) = delete;
    WindowedFeedback& operator=(const WindowedFeedback&) = delete;

    // `sdlEvent` is a const SDL_Event*, as the window passes it on.
    void ProcessEvent(const void* sdlEvent);
    // Into the current ImGui frame: the readouts, when shown, for a screen of w x h pixels.
    void DrawOverlay(int width, int height, ImFont* font) const;
    bool overlayShown() const { return overlay_; }

  private:
    void ChangeVolume(float delta);

    engine::Runtime& rt_;
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<engine::Haptics> haptics_;
    bool overlay_ = false;
};

}  // namespace sinkhole
