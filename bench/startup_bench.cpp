// How long a match takes to start: from a fresh runtime to the first frame of the match scene,
// and from there to the countdown (every hole placed). Loading waits 2 s of game time by design;
// a headless run does not sleep through them, so the processor time measured is the real work
// on top of those waits.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "bench/match_runtime.h"
#include "core/game_manager.h"
#include "core/match_result.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "records/hole_lobby_manager.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_StartToCountdown(benchmark::State& state) {
    const auto dataDir = bench_support::FreshDataDir("sinkhole-startup-bench-data");
    double toFirstFrame = 0.0;
    double toCountdown = 0.0;
    double gameWait = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        auto rt = bench_support::MakeMatchRuntime(dataDir, 1);
        sinkhole::HoleLobbyManager::Instance().SetCurrentGameMode(
            *sinkhole::HoleLobbyManager::ModeFromName("Timer"));
        if (!rt->scenes().LoadScene("Game")) {
            state.SkipWithError("the match scene did not load");
            return;
        }
        rt->Frame(kFrameTime);
        const double t1 = ThreadSeconds();
        for (int frame = 0; frame < 60 * 60; ++frame) {
            const sinkhole::GameManager* gm = sinkhole::GameManager::Instance();
            if (gm && gm->Phase() == sinkhole::MatchPhase::Countdown) {
                break;
            }
            rt->Frame(kFrameTime);
        }
        const double t2 = ThreadSeconds();
        toFirstFrame += t1 - t0;
        toCountdown += t2 - t1;
        gameWait += rt->clock().time;
    }
    std::filesystem::remove_all(dataDir);
    const auto n = static_cast<double>(state.iterations());
    state.counters["first_frame_s"] = toFirstFrame / n;
    state.counters["to_countdown_work_s"] = toCountdown / n;
    state.counters["to_countdown_game_s"] = gameWait / n;
}

}  // namespace

BENCHMARK(BM_StartToCountdown)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
