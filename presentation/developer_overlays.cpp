/*
 * Measures in Update and draws in OnGUI, with the figure kept in a member between the two. The
 * frame time is a running average of unscaled time, while taps are stamped with game time and
 * counted over a sliding one-second window. Both labels go through Readout.
 */
#include "presentation/developer_overlays.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/platform/input.h"
#include "engine/runtime.h"
#include "engine/time/time.h"

namespace sinkhole {

namespace {
// How much of each new frame time the average takes in.
constexpr float kSmoothing = 0.1f;
constexpr int kTapsLabelTop = 100;  // pixels

// Sizes are whole pixels from the screen height: 1080 gives a box 21 tall and text of 54.
void Readout(engine::Gui& gui, int top, std::string text) {
    const int w = gui.screenWidth();
    const int h = gui.screenHeight();
    gui.Label({0, top, w, h * 2 / 100}, std::move(text), h * 5 / 100, kReadoutColor);
}
}  // namespace

std::string FPSDisplay::Format(float dt) {
    // Before the first frame there is no rate to show.
    const float fps = dt > 0.0f ? 1.0f / dt : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", dt * 1000.0f, fps);
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the new value: an average of 20 ms and a frame of 30 ms give 21
    // ms.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
}

void FPSDisplay::OnGUI(engine::Gui& gui) {
    Readout(gui, 0, Format(deltaTime));
}

std::string TapPerSecDisplay::Format(float tps) {
    return fmt::format("TPS {:.1f})", tps);
}

void TapPerSecDisplay::Count(int began, float now) {
    for (int i = 0; i < began; ++i) {
        taps.push_back(now);
    }
    // A tap at 5.0 still counts at 5.9 and is dropped at 6.0.
    std::erase_if(taps, [now](float t) { return t <= now - 1.0f; });
    tapsPerSecond = static_cast<float>(taps.size());
}

void TapPerSecDisplay::Update() {
    Count(engine::Runtime::Get().input().tapsBegan(), engine::Time::time());
}

void TapPerSecDisplay::OnGUI(engine::Gui& gui) {
    Readout(gui, kTapsLabelTop, Format(tapsPerSecond));
}

}  // namespace sinkhole
