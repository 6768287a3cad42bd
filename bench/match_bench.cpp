// Whole headless matches on the shipped content, the player's hole on the autopilot: wall time per
// match, and the game time the match covered, so that the ratio shows how many times faster than
// real time a match runs; the process's peak memory after the matches.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>

#include "app/headless_match.h"
#include "bench/match_runtime.h"

namespace {

void RunMatch(benchmark::State& state, const char* mode) {
    const auto dataDir = bench_support::FreshDataDir("sinkhole-bench-data");
    double gameSeconds = 0.0;
    for (auto _ : state) {
        auto rt = bench_support::MakeMatchRuntime(dataDir, 1);
        sinkhole::RunHeadlessMatch(*rt, bench_support::HeadlessMatch(mode, 1));
        gameSeconds = rt->clock().time;
    }
    std::filesystem::remove_all(dataDir);
    state.counters["game_s"] = gameSeconds;
    // Game seconds simulated per wall second.
    state.counters["x_realtime"] = benchmark::Counter(
        gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
}

void BM_SpeedRunMatch(benchmark::State& state) {
    RunMatch(state, "SpeedRun");
}
void BM_TimerMatch(benchmark::State& state) {
    RunMatch(state, "Timer");
}
void BM_BattleRoyaleMatch(benchmark::State& state) {
    RunMatch(state, "BattleRoyale");
}

}  // namespace

BENCHMARK(BM_SpeedRunMatch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TimerMatch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BattleRoyaleMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
