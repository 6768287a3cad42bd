// WindowedFeedback: what a windowed run adds for the senses: the game's sound through the audio
// device (effects, the lobby's and the match's music, the city's ambience; volumes from the stored
// settings, "-" and "=" change the master volume), the rumble of a haptic device or, without one,
// a shake of the picture (a stored setting), the match's particle effects, and the developer
// readouts (--overlay, F3). Without an audio device the game plays on silent. At the end it logs
// how many sound effects it played.
#pragma once

#include <memory>

#include "presentation/camera_shake.h"
#include "presentation/music_cues.h"

namespace engine {
class Audio;
class Haptics;
class Runtime;
struct CameraView;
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
    // After each frame's step: the music follows the game.
    void Step();
    // The view the picture is drawn from, shaken while a vibration is being stood in for.
    void ShakeView(engine::CameraView& view) const;
    // Into the current ImGui frame: the readouts, when shown, for a screen of w x h pixels.
    void DrawOverlay(int width, int height, ImFont* font) const;
    bool overlayShown() const { return overlay_; }

  private:
    void ChangeVolume(float delta);

    engine::Runtime& rt_;
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<engine::Haptics> haptics_;
    MusicCues music_;
    CameraShake shake_;
    bool overlay_ = false;
};

}  // namespace sinkhole
