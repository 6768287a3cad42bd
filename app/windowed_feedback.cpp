#include "app/windowed_feedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>
#include <fmt/format.h>
#include <imgui.h>

#include "engine/log/logger.h"
#include "engine/platform/audio.h"
#include "engine/platform/device.h"
#include "engine/platform/haptics.h"
#include "engine/platform/prefs.h"
#include "engine/platform/sound.h"
#include "engine/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/gui.h"
#include "lobby/game_settings.h"
#include "presentation/match_feedback.h"

namespace sinkhole {

WindowedFeedback::WindowedFeedback(engine::Runtime& rt, bool overlay) : rt_(rt), overlay_(overlay) {
    rt_.Service<FeedbackSwitch>().on = true;
    std::string error;
    // A failed open leaves audio_ null, which the volume keys and the destructor test for.
    audio_ = engine::Audio::Open("sounds", error);
    if (audio_) {
        audio_->SetMasterVolume(GameSettings::Volume(rt_.prefs()));
        audio_->SetBusVolume(engine::SoundBus::Music, GameSettings::MusicVolume(rt_.prefs()));
        audio_->SetBusVolume(engine::SoundBus::Effects, GameSettings::EffectsVolume(rt_.prefs()));
        // Only a raw pointer is handed over; audio_ stays the owner, so the destructor must
        // install null before it goes.
        engine::Sound::Install(audio_.get());
        engine::Log::Info(fmt::format("sound: on, {} sounds, volume {:.1f}", audio_->effectCount(),
                                      audio_->masterVolume()));
    } else {
        engine::Log::Info("sound: off (" + error + ")");
    }
    haptics_ = engine::Haptics::Open(error);
    engine::Device& device = rt_.Service<engine::Device>();
    if (haptics_) {
        device.haptics = haptics_.get();
    } else {
        // The callback captures this, so it must not outlive the object. It reads the setting at
        // each vibration, so a change counts from the next one on.
        device.standIn = [this](float strength, float seconds) {
            if (GameSettings::ScreenShake(rt_.prefs())) {
                // Unscaled time keeps the shake running when game time is slowed or stopped.
                // ShakeView must read the same clock, or the shake's age would be wrong.
                shake_.Kick(strength, seconds, engine::Time::unscaledTime());
            }
        };
    }
}

WindowedFeedback::~WindowedFeedback() {
    // The destructor's body runs before the members are destroyed, so the device never holds a
    // pointer to freed haptics.
    rt_.Service<engine::Device>().haptics = nullptr;
    rt_.Service<engine::Device>().standIn = nullptr;
    rt_.Service<FeedbackSwitch>().on = false;
    if (audio_) {
        engine::Sound::Install(nullptr);
        engine::Log::Info("sound: " + audio_->PlayedSummary());
    }
}

void WindowedFeedback::ProcessEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    // Key repeats are dropped: holding F3 does not flicker the readouts, and a held volume key
    // moves one step.
    if (e.type != SDL_KEYDOWN || e.key.repeat) {
        return;
    }
    switch (e.key.keysym.sym) {
        case SDLK_F3:
            overlay_ = !overlay_;
            break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            ChangeVolume(-GameSettings::kVolumeStep);
            break;
        // The key code ignores Shift, so where plus shares a key with equals, the press arrives as
        // equals.
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            ChangeVolume(GameSettings::kVolumeStep);
            break;
        default:
            break;
    }
}

void WindowedFeedback::Step() {
    music_.Step();
}

void WindowedFeedback::ShakeView(engine::CameraView& view) const {
    shake_.Apply(view, engine::Time::unscaledTime());
}

// The step starts from the device's current master volume, so without a device there is nothing to
// step from.
void WindowedFeedback::ChangeVolume(float delta) {
    if (!audio_) {
        return;
    }
    // The same setting as the lobby's settings panel changes.
    GameSettings::SetVolume(rt_, audio_->masterVolume() + delta);
    engine::Log::Info(fmt::format("sound: volume {:.1f}", audio_->masterVolume()));
}

void WindowedFeedback::DrawOverlay(int width, int height, ImFont* font) const {
    if (!overlay_) {
        return;
    }
    const engine::Gui gui = engine::CollectGui(rt_, width, height);
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    ImFont* f = font ? font : ImGui::GetFont();
    // Labels are laid out in pixels; ImGui draws in window points.
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    const float sx = scale.x > 0.0f ? scale.x : 1.0f;
    const float sy = scale.y > 0.0f ? scale.y : 1.0f;
    for (const engine::GuiLabel& l : gui.labels()) {
        const float size = static_cast<float>(l.fontSize) / sy;
        const char* b = l.text.c_str();
        const char* e = b + l.text.size();
        const ImVec2 extent = f->CalcTextSizeA(size, 1e9f, 0.0f, b, e);
        // Centres the text in its rectangle, in points. With scale 2, x 100 and width 200, the
        // middle is pixel 200, or point 100; a text 60 points wide then starts at 70. Vertically
        // it starts at the rectangle's top.
        const float x =
            (static_cast<float>(l.rect.x) + static_cast<float>(l.rect.width) * 0.5f) / sx -
            extent.x * 0.5f;
        const float y = static_cast<float>(l.rect.y) / sy;
        dl->AddText(
            f, size, ImVec2(x, y),
            ImGui::ColorConvertFloat4ToU32(ImVec4(l.color.r, l.color.g, l.color.b, l.color.a)), b,
            e);
    }
}

}  // namespace sinkhole
