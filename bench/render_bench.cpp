// One rendered frame of the town: every prop, street and wall, twenty openings and the shadow
// map, in a real window (an X display or SDL's offscreen driver), waited on until the GPU is
// done. Reports the milliseconds per frame and how many objects were in view and drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <epoxy/gl.h>

#include "bench/match_runtime.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/platform/window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace {

// range(0): 0 for a view over the whole town, 1 for a player's view (a small hole's camera).
void BM_RenderTownFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    std::string error;
    auto window = engine::Window::Open("bench", 1280, 720, error);
    auto renderer = window ? engine::Renderer::Create(error) : nullptr;
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto rt = bench_support::MakeMatchRuntime("bench-render-data", 1);
    if (!rt->scenes().LoadScene("ArenaTown")) {
        state.SkipWithError(rt->scenes().lastError().c_str());
        return;
    }
    // Twenty openings of growing size across the town, as in a match.
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* go = rt->CreateObject("Opening");
        go->transform().SetPosition({-90.0f + 9.0f * static_cast<float>(i), 0, 0});
        go->transform().SetLocalScale(
            {2.0f + static_cast<float>(i), 1, 2.0f + static_cast<float>(i)});
        go->AddComponent<engine::GroundOpening>();
    }
    rt->RunFrames(1, 1.0f / 60.0f);
    engine::CameraView view;
    if (state.range(0) == 0) {
        view.position = {0, 40, -60};
        view.rotation = engine::Quaternion::Euler(35, 0, 0);
    } else {
        view.position = {10, 13, -6};
        view.rotation = engine::Quaternion::Euler(39, 0, 0);
    }
    for (auto _ : state) {
        renderer->Draw(*rt, view, {}, window->width(), window->height());
        glFinish();
    }
    state.counters["drawn"] = renderer->lastInstanceCount();
}

}  // namespace

BENCHMARK(BM_RenderTownFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
