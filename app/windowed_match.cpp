#include "app/windowed_match.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <imgui.h>

#include "app/autopilot.h"
#include "app/hud_glyphs.h"
#include "app/hud_painter.h"
#include "app/input_tape.h"
#include "app/lobby_road.h"
#include "app/overlay.h"
#include "app/start_size.h"
#include "app/tape_start.h"
#include "app/window_panels.h"
#include "app/windowed_feedback.h"
#include "app/world_labels.h"
#include "core/game_manager.h"
#include "engine/log/logger.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/grayscale_effect.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_sdl_events.h"
#include "engine/ui/ui_system.h"
#include "lobby/game_settings.h"
#include "lobby/ui_settings_panel.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"

namespace sinkhole {

namespace {

// A frame longer than this (a stall, a debugger) counts as this long.
constexpr float kMaxFrameTime = 0.1f;
// Screenshot runs step a fixed time so the same frame count gives the same picture.
constexpr float kFixedFrameTime = 1.0f / 60.0f;
constexpr int kDefaultScreenshotFrames = 300;

bool IsPlayAgain(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Keycode k = e.key.keysym.sym;
        // Alt+Enter switches to the full screen instead.
        if ((e.key.keysym.mod & KMOD_ALT) != 0) {
            return false;
        }
        return k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE;
    }
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        return e.cbutton.button == SDL_CONTROLLER_BUTTON_A ||
               e.cbutton.button == SDL_CONTROLLER_BUTTON_START;
    }
    return false;
}

// The autopilot looks at the lobby this long before pressing play, and at the end screen before
// pressing continue.
constexpr double kAutopilotLobbySeconds = 1.5;
constexpr double kAutopilotEndScreenSeconds = 3.0;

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
    bool playAgain = false;
    WindowedFeedback feedback(rt, o.overlay);
    engine::UiSystem& widgets = engine::UiSystem::Of(rt);
    // Nobody needs the pause when the autopilot plays, and a screenshot's frame must not depend
    // on where the window system puts the focus.
    const bool pauseOnFocusLoss = !o.autopilot && o.screenshot.empty();
    window->onEvent = [&rt, &overlay, &feedback, &playAgain, &widgets, &window,
                       pauseOnFocusLoss](const void* event) {
        overlay->ProcessEvent(event);
        feedback.ProcessEvent(event);
        // Keys typed into a text field are the field's alone.
        const bool typed = engine::TextFieldTakesSdlEvent(rt, event);
        // Escape quits unless a panel takes it; the window asks after this call.
        const bool taken = typed || HandlePanelEvent(rt, event, pauseOnFocusLoss);
        const auto& sdl = *static_cast<const SDL_Event*>(event);
        if (sdl.type == SDL_KEYDOWN && sdl.key.keysym.sym == SDLK_ESCAPE) {
            window->quitOnEscape = !taken;
        }
        if (auto e = engine::UiEventFromSdl(event, window->width(), window->height());
            e && !typed) {
            widgets.QueueEvent(*e);
        }
        playAgain = playAgain || (!typed && IsPlayAgain(sdl));
    };
    Autopilot autopilot(o.seed);
    // Input reaches the match by one path, the frame's input step: the window's events, then
    // the autopilot's stick, then a tape's recording or replay of the result.
    bool windowOpen = true;
    rt.pollInput = [&rt, &window, &windowOpen, &autopilot, &o, &tape] {
        // The settings may have asked for the other window mode during the last frame.
        if (window->fullscreen() != engine::Screen::FullScreen()) {
            window->SetFullscreen(engine::Screen::FullScreen());
        }
        windowOpen = window->PumpEvents(rt.input()) && windowOpen;
        // F11 switched it: the choice is stored like the settings' own.
        if (window->fullscreen() != engine::Screen::FullScreen()) {
            GameSettings::SetFullScreen(rt, window->fullscreen());
        }
        // Cameras and layouts read the screen during the frame.
        engine::Screen::Set(window->width(), window->height());
        if (o.autopilot) {
            autopilot.Steer(rt.input());
        }
        // A paused frame plays no part of the match, so a replay has nothing to repeat.
        if (tape && !rt.paused()) {
            tape->OnInput(rt.input(), rt.clock().unscaledDeltaTime);
        }
    };
    auto finish = [&](int code) {
        rt.pollInput = nullptr;
        rt.render = nullptr;
        window->onEvent = nullptr;
        return code;
    };
    if (!EnterLobby(rt)) {
        return finish(2);
    }
    // When the run arrived where it is now (the lobby or the end screen), for the autopilot.
    double arrivedAt = rt.clock().time;
    bool inLobby = true;
    bool atEndScreen = false;
    bool inMatch = false;
    // A recording holds one match: the next one is not taken.
    auto finishTape = [&tape] {
        if (tape) {
            std::string tapeError;
            if (!tape->Finish(tapeError)) {
                std::fprintf(stderr, "%s\n", tapeError.c_str());
            }
            tape = nullptr;
        }
    };

    StartSize startSize(o.startSize);
    const bool shooting = !o.screenshot.empty();
    const int screenshotFrames = o.frames < 0 ? kDefaultScreenshotFrames : o.frames;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // The frame's render step draws the picture, after the after-update callbacks (the camera rig
    // has moved the main camera) and before the frame's destruction step.
    rt.render = [&] {
        // The match's camera rig moved the main camera in the frame's after-update step.
        engine::CameraView view;
        if (const engine::Camera* main = engine::Camera::main()) {
            view = main->View();
        }
        if (renderer) {
            engine::RenderSettings settings;
            settings.grayscale = engine::GrayscaleEffect::CurrentAmount();
            renderer->Draw(rt, view, settings, window->width(), window->height());
        } else {
            const engine::RenderSettings sky;
            window->Clear(sky.sky.r, sky.sky.g, sky.sky.b);
        }
        overlay->BeginFrame();
        DrawWorldLabels(rt, view, window->width(), window->height(), overlay->fonts());
        if (!rt.prefs().writable()) {
            // Lines the player must see whatever the display shows, each shrunk to fit a
            // narrow (portrait) window.
            ImFont* font = overlay->fonts().body;
            Painter p;
            p.dl = ImGui::GetForegroundDrawList();
            p.w = static_cast<float>(window->width());
            p.h = static_cast<float>(window->height());
            p.u = font ? font->FontSize : 16.0f;
            const char* lines[] = {"Progress is not being saved:",
                                   "the stored preferences could not be read"};
            float y = p.h - p.u * 3.0f;
            for (const char* line : lines) {
                if (!font) {
                    break;
                }
                const float width = p.Size(font, line).x;
                const float fit = p.w * 0.94f;
                const float px = width > fit ? font->FontSize * fit / width : font->FontSize;
                p.Centred(font, p.w * 0.5f, y, kHighlight, line, px);
                y += p.u * 1.2f;
            }
        }
        engine::DrawUi(widgets, ImGui::GetBackgroundDrawList(),
                       {overlay->fonts().uiRegular, overlay->fonts().uiBold},
                       [&renderer](const std::string& sprite) {
                           return renderer ? renderer->PictureTexture(sprite) : 0u;
                       });
        feedback.DrawOverlay(window->width(), window->height(), overlay->fonts().body);
        overlay->EndFrame();
    };

    for (int frame = 0;; ++frame) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float realDt = std::min(kMaxFrameTime, static_cast<float>((now - last) / freq));
        last = now;
        const float dt = shooting ? kFixedFrameTime : realDt;
        playAgain = false;
        MarkPressOnTape(rt, tape);
        rt.Frame(dt);
        if (!windowOpen) {
            break;
        }
        if (!rt.scenes().lastError().empty()) {
            std::fprintf(stderr, "%s\n", rt.scenes().lastError().c_str());
            return finish(2);
        }
        startSize.Apply();

        if (shooting && frame + 1 >= screenshotFrames) {
            if (!window->SaveScreenshot(o.screenshot)) {
                std::fprintf(stderr, "sinkhole: cannot write %s\n", o.screenshot.c_str());
                return finish(1);
            }
            break;
        }
        window->Present();
        if (!shooting && o.frames >= 0 && frame + 1 >= o.frames) {
            break;
        }
        const GameManager* gm = GameManager::Instance();
        const double gameNow = rt.clock().time;
        if (gm) {
            inMatch = true;
        } else if (inMatch) {
            // Left from the pause panel (the end screen's continue has done this already).
            inMatch = false;
            finishTape();
            atEndScreen = false;
            startSize.Reset();
        }
        // Up and waiting for play: a press on the play button locks it until the match loads.
        // Enter belongs to the settings while they are open.
        const bool lobbyUp = !gm && LobbyReady(rt) && !HoleLobbyManager::Instance().StartLocked() &&
                             !UISettingsPanel::IsOpen(rt);
        if (lobbyUp && !inLobby) {
            inLobby = true;
            arrivedAt = gameNow;
        }
        if (gm && gm->Phase() == MatchPhase::EndScreenShown && !atEndScreen) {
            atEndScreen = true;
            arrivedAt = gameNow;
        }
        if (lobbyUp &&
            (playAgain || (o.autopilot && gameNow - arrivedAt >= kAutopilotLobbySeconds))) {
            // Enter, or the autopilot, presses play (in the mode of --mode, if given).
            PressPlay(rt, o.mode);
            inLobby = false;
        } else if (atEndScreen && (playAgain || (o.autopilot && gameNow - arrivedAt >=
                                                                    kAutopilotEndScreenSeconds))) {
            finishTape();
            // Continue: back to the lobby, where the bar takes in the match's experience.
            if (!EnterLobby(rt)) {
                return finish(2);
            }
            atEndScreen = false;
            inMatch = false;
            startSize.Reset();
        }
    }
    return finish(0);
}

}  // namespace sinkhole
