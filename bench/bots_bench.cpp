// The bots' share of a frame: a timed match on the shipped content is played to its middle, then
// each iteration runs every bot's per-frame decision once more and one whole frame, and reports
// the decision time as a share of the frame time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/headless_match.h"
#include "bench/match_runtime.h"
#include "engine/runtime.h"
#include "world/bot_hole.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Deep enough into the match that bots have grown and objects have been swallowed; the
// battle royale of seed 1 is still running at this point.
constexpr int kTimerWarmUpFrames = 60 * 60;
constexpr int kBattleRoyaleWarmUpFrames = 30 * 60;

void BM_BotDecisionsShareOfFrame(benchmark::State& state) {
    const auto dataDir = bench_support::FreshDataDir("sinkhole-bots-bench-data");
    auto runtime = bench_support::MakeMatchRuntime(dataDir, 1);
    engine::Runtime& rt = *runtime;
    const bool battleRoyale = state.range(0) != 0;
    sinkhole::RunHeadlessMatch(rt,
                               bench_support::HeadlessMatch(
                                   battleRoyale ? "BattleRoyale" : "Timer", 1,
                                   battleRoyale ? kBattleRoyaleWarmUpFrames : kTimerWarmUpFrames));
    const auto bots = rt.FindObjectsOfType<sinkhole::BotHole>();

    using Clock = std::chrono::steady_clock;
    Clock::duration decisions{};
    Clock::duration frames{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (sinkhole::BotHole* bot : bots) {
            bot->Update();
        }
        const auto t1 = Clock::now();
        rt.Frame(kFrameTime);
        const auto t2 = Clock::now();
        decisions += t1 - t0;
        frames += t2 - t1;
    }
    std::filesystem::remove_all(dataDir);
    const double n = static_cast<double>(state.iterations());
    state.counters["bots"] = static_cast<double>(bots.size());
    state.counters["decisions_us"] =
        std::chrono::duration<double, std::micro>(decisions).count() / n;
    state.counters["frame_us"] = std::chrono::duration<double, std::micro>(frames).count() / n;
    state.counters["share"] =
        std::chrono::duration<double>(decisions) / std::chrono::duration<double>(frames);
}

}  // namespace

BENCHMARK(BM_BotDecisionsShareOfFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("battle_royale")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

BENCHMARK_MAIN();
