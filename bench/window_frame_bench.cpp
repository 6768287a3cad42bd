// Frames of a match in the middle of play, in a 720 x 1280 portrait window: a 20-hole Timer match
// is played headless on the autopilot to a minute of game time, the player's hole put at the size
// level of the benchmark's argument (0: as far as the autopilot got) and given a few seconds for
// the camera to follow, then each iteration advances it by one frame and draws it from the match's
// main camera as the game window draws it (the scene, the names over the holes, the widget layer
// and the readouts, through the same overlay and fonts), waited on until the GPU is done. Reports
// frames per second of the drawing alone and of the whole frame, the CPU time the drawing took over
// all threads (driver threads included) and on the calling thread alone, and the GPU time of each
// pass. With WINDOW_FRAME_BENCH_PICTURES=DIR set, the last frame of each level is written to
// DIR/level-N.png, for comparing pictures before and after a change.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <epoxy/gl.h>

#include "app/autopilot.h"
#include "app/hud_glyphs.h"
#include "app/overlay.h"
#include "app/window_picture.h"
#include "app/windowed_feedback.h"
#include "bench/match_runtime.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "records/hole_lobby_manager.h"

namespace {

// CPU time of every thread of the process (the drawing's whole work, the driver's own threads
// included, which a busy machine does not inflate the way it does wall time), or of the calling
// thread alone (what the game's thread spends handing the frame to the driver, which more
// driver threads do not shorten).
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kMidMatchSeconds = 60.0;
constexpr double kCameraSettleSeconds = 3.0;
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

void BM_MidMatchWindowFrame(benchmark::State& state) {
    // The offscreen driver gives the whole 720 x 1280 surface whatever the X screen's size.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto window = engine::Window::Open("bench", kWidth, kHeight, error);
    auto renderer = window ? engine::Renderer::Create(error) : nullptr;
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto dataDir = bench_support::FreshDataDir("sinkhole-bench-window");
    auto rt = bench_support::MakeMatchRuntime(dataDir, 1);
    sinkhole::HoleLobbyManager::Instance().SetCurrentGameMode(sinkhole::GameMode::Timer);
    sinkhole::Autopilot autopilot(1);
    rt->pollInput = [&rt, &autopilot] { autopilot.Steer(rt->input()); };
    if (!rt->scenes().LoadScene("Game")) {
        state.SkipWithError(rt->scenes().lastError().c_str());
        return;
    }
    engine::Screen::Set(kWidth, kHeight);
    auto overlay = sinkhole::Overlay::Create(*window, sinkhole::HudGlyphText(*rt), error);
    if (!overlay) {
        state.SkipWithError(error.c_str());
        return;
    }
    sinkhole::WindowedFeedback feedback(*rt, false);
    const sinkhole::WindowPicture picture{*rt, *window, renderer.get(), *overlay, feedback};
    while (rt->clock().time < kMidMatchSeconds - kCameraSettleSeconds) {
        rt->Frame(kFrameTime);
    }
    const int level = static_cast<int>(state.range(0));
    sinkhole::GameManager* gm = sinkhole::GameManager::Instance();
    if (sinkhole::Hole* hole = gm ? gm->CurrentHole() : nullptr; hole && level > 0) {
        hole->OnSizeChangeHandler(level);
    }
    while (rt->clock().time < kMidMatchSeconds) {
        rt->Frame(kFrameTime);
    }
    engine::RenderPassTimes sum;
    double drawSeconds = 0.0;
    double frameSeconds = 0.0;
    double drawCpuSeconds = 0.0;
    double submitCpuSeconds = 0.0;
    int timed = 0;
    // The picture is drawn in the frame's render step, as in the game window.
    rt->render = [&] {
        const auto drawStart = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double submitStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        picture.Draw();
        submitCpuSeconds += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - submitStart;
        glFinish();
        drawCpuSeconds += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        drawSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count();
    };
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rt->Frame(kFrameTime);
        frameSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const engine::RenderPassTimes& t = renderer->passTimes();
        if (t.valid) {
            sum.shadow += t.shadow;
            sum.ground += t.ground;
            sum.props += t.props;
            sum.seeThrough += t.seeThrough;
            ++timed;
        }
    }
    if (const char* pictures = std::getenv("WINDOW_FRAME_BENCH_PICTURES")) {
        window->SaveScreenshot(std::string(pictures) + "/level-" + std::to_string(level) + ".png");
    }
    rt->pollInput = nullptr;
    rt->render = nullptr;
    std::filesystem::remove_all(dataDir);
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_fps"] = n / drawSeconds;
    state.counters["frame_fps"] = n / frameSeconds;
    state.counters["draw_cpu_ms"] = 1000.0 * drawCpuSeconds / n;
    state.counters["submit_cpu_ms"] = 1000.0 * submitCpuSeconds / n;
    state.counters["drawn"] = renderer->lastInstanceCount();
    if (const sinkhole::Hole* hole = gm ? gm->CurrentHole() : nullptr) {
        state.counters["level"] = hole->Size();
    }
    if (timed > 0) {
        state.counters["shadow_ms"] = sum.shadow / timed;
        state.counters["ground_ms"] = sum.ground / timed;
        state.counters["props_ms"] = sum.props / timed;
        state.counters["see_through_ms"] = sum.seeThrough / timed;
    }
}

}  // namespace

// The player's view at a small, two middling and the largest hole.
BENCHMARK(BM_MidMatchWindowFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Arg(1)
    ->Arg(9)
    ->Arg(15)
    ->Arg(20);
BENCHMARK_MAIN();
