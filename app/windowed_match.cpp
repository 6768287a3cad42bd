#include "app/windowed_match.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <SDL.h>

#include "app/flow.h"
#include "app/frame_loop.h"
#include "app/hud_glyphs.h"
#include "app/overlay.h"
#ifdef __EMSCRIPTEN__
#include "app/web_page_probe.h"
#endif
#include "app/window_events.h"
#include "app/window_picture.h"
#include "app/windowed_feedback.h"
#include "engine/log/logger.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "engine/ui/ui_sdl_events.h"
#include "engine/ui/ui_system.h"
#include "lobby/game_settings.h"

namespace sinkhole {

namespace {

// A frame longer than this (a stall, a debugger) counts as this long.
constexpr float kMaxFrameTime = 0.1f;
// Screenshot runs step a fixed time so the same frame count gives the same picture.
constexpr float kFixedFrameTime = 1.0f / 60.0f;
constexpr int kDefaultScreenshotFrames = 300;

}  // namespace

int RunWindowedMatch(engine::Runtime& rt, const Options& o, InputTape* tape) {
    std::string error;
    const bool sized = o.windowWidth > 0;
    auto window = engine::Window::Open("Sinkhole", sized ? o.windowWidth : kWindowWidth,
                                       sized ? o.windowHeight : kWindowHeight, error, !sized);
    if (!window) {
        std::fprintf(stderr, "sinkhole: %s\n", error.c_str());
        return 1;
    }
    // Without the renderer the match is still played, over a plain sky.
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(error);
    if (!renderer) {
        engine::Log::Info("renderer: " + error);
    }
    auto overlay = Overlay::Create(*window, HudGlyphText(rt), error);
    if (!overlay) {
        std::fprintf(stderr, "sinkhole: %s\n", error.c_str());
        return 1;
    }
    // The stored window mode, unless the command line asked for a window of its own size.
    engine::Screen::SetFullScreen(!sized && GameSettings::FullScreen(rt.prefs()));
    WindowedFeedback feedback(rt, o.overlay);
    engine::UiSystem& widgets = engine::UiSystem::Of(rt);
    // Escape is the flow's to answer, not the window's.
    window->quitOnEscape = false;
    FlowInput events;
    window->onEvent = [&rt, &overlay, &feedback, &widgets, &window, &events](const void* event) {
        overlay->ProcessEvent(event);
        feedback.ProcessEvent(event);
        // Keys typed into a text field are the field's alone: no press, no widget event.
        if (engine::TextFieldTakesSdlEvent(rt, event)) {
            return;
        }
        TakeWindowEvent(event, window->width(), window->height(), widgets, events);
    };
    // The window's part of the frame's input step: its events, then the screen they leave.
    // `shownMode` is the window mode the window was last put in or found in.
    auto poll = [&rt, &window, &events, shownMode = window->fullscreen()](FlowInput& in) mutable {
        // The settings may have asked for the other window mode during the last frame.
        if (engine::Screen::FullScreen() != shownMode) {
            shownMode = engine::Screen::FullScreen();
            window->SetFullscreen(shownMode);
        }
        events.presses.clear();
        window->multiTouch = rt.Service<engine::Device>().multiTouchEnabled;
        window->PumpEvents(rt.input());
        in = std::move(events);
        // F11 switched it, or the browser left its full screen (Escape, a swipe): the choice is
        // stored like the settings' own, and not undone at the next frame.
        if (window->fullscreen() != shownMode) {
            shownMode = window->fullscreen();
            GameSettings::SetFullScreen(rt, shownMode);
        }
        // Cameras and layouts read the screen during the frame.
        engine::Screen::Set(window->width(), window->height());
    };
    auto finish = [&](int code) {
        rt.render = nullptr;
        window->onEvent = nullptr;
        return code;
    };
    const bool shooting = !o.screenshot.empty();
    const int frames = shooting && o.frames < 0 ? kDefaultScreenshotFrames : o.frames;
    Flow flow(rt, FlowSettings::Windowed(o, frames), tape, poll);
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto frameTime = [&] {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float realDt = std::min(kMaxFrameTime, static_cast<float>((now - last) / freq));
        last = now;
        return shooting ? kFixedFrameTime : realDt;
    };
    // The frame's render step draws the picture, after the after-update callbacks (the camera rig
    // has moved the main camera) and before the frame's destruction step.
    const WindowPicture picture{rt, *window, renderer.get(), *overlay, feedback};
    rt.render = [&picture] { picture.Draw(); };

    auto shoot = [&] {
        if (!window->SaveScreenshot(o.screenshot)) {
            std::fprintf(stderr, "sinkhole: cannot write %s\n", o.screenshot.c_str());
            return 1;
        }
        return 0;
    };

    return RunFrames([&]() -> std::optional<int> {
        const FlowOutput out = flow.Step(frameTime());
        feedback.Step();
#ifdef __EMSCRIPTEN__
        // A page writes no files: its report goes to the console, on one line.
        if (out.reported) {
            std::printf("sinkhole report: %s\n", flow.report().dump().c_str());
        }
        AnswerPageProbe(rt);
#endif
        if (out.framesSpent && shooting) {
            return finish(shoot());
        }
        // Closed, quit or broken: the frame is not shown.
        if (out.quit && !out.framesSpent) {
            return finish(out.exitCode);
        }
        window->Present();
        if (out.quit) {
            return finish(0);
        }
        return std::nullopt;
    });
}

}  // namespace sinkhole
