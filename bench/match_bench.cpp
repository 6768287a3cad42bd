// Whole headless matches on the shipped content, the player's hole on the autopilot: wall time per match, and the game time the
// match covered, so that the ratio shows how many times faster than real time a match runs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/components.h"
#include "app/headless_match.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"

namespace {

void RunMatch(benchmark::State& state, const char* mode) {
    const auto dataDir = std::filesystem::temp_directory_path() / "sinkhole-bench-data";
    std::filesystem::create_directories(dataDir);
    double gameSeconds = 0.0;
    for (auto _ : state) {
        engine::RuntimeOptions ro;
        ro.assetDir = SINKHOLE_ASSET_DIR;
        ro.seed = 1;
        engine::Runtime rt(ro);
        sinkhole::RegisterAllComponents(rt.content());
        rt.prefs().Open(dataDir.string());
        sinkhole::Options o;
        o.headless = true;
        o.mode = mode;
        o.seed = 1;
        o.autopilot = true;  // the player's hole plays, so the match swallows for real
        sinkhole::RunHeadlessMatch(rt, o);
        gameSeconds = rt.clock().time;
    }
    std::filesystem::remove_all(dataDir);
    state.counters["game_s"] = gameSeconds;
    // Game seconds simulated per wall second.
    state.counters["x_realtime"] = benchmark::Counter(
        gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SpeedRunMatch(benchmark::State& state) {
    RunMatch(state, "SpeedRun");
}
void BM_TimerMatch(benchmark::State& state) {
    RunMatch(state, "Timer");
}

}  // namespace

BENCHMARK(BM_SpeedRunMatch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TimerMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
