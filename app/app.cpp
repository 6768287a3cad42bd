#include "app/app.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/components.h"
#include "app/headless_match.h"
#include "app/options.h"
#include "engine/log/logger.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/platform/window.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/scene.h"
#include "lobby/localization_manager.h"

namespace sinkhole {

namespace {

// A windowed frame longer than this (a stall, a debugger) counts as this long.
constexpr float kMaxFrameTime = 0.1f;
constexpr int kDefaultScreenshotFrames = 300;

std::string UserDataDir() {
    char* p = SDL_GetPrefPath("Sinkhole", "Sinkhole");
    if (!p) {
        return {};
    }
    std::string dir(p);
    SDL_free(p);
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

int RunWindowed(engine::Runtime& rt, const Options& o) {
    std::string error;
    auto window = engine::Window::Open("Sinkhole", 1280, 720, error);
    if (!window) {
        std::fprintf(stderr, "sinkhole: %s\n", error.c_str());
        return 1;
    }
    const int screenshotFrames = o.frames < 0 ? kDefaultScreenshotFrames : o.frames;
    rt.render = [&] { window->Clear(0.36f, 0.62f, 0.86f); };
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0;; ++frame) {
        if (!window->PumpEvents(rt.input())) {
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = std::min(kMaxFrameTime, static_cast<float>((now - last) / freq));
        last = now;
        rt.Frame(dt);
        if (!o.screenshot.empty() && frame + 1 >= screenshotFrames) {
            if (!window->SaveScreenshot(o.screenshot)) {
                std::fprintf(stderr, "sinkhole: cannot write %s\n", o.screenshot.c_str());
                return 1;
            }
            break;
        }
        window->Present();
        if (o.screenshot.empty() && o.frames >= 0 && frame + 1 >= o.frames) {
            break;
        }
    }
    return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = ParseOptions(args, error);
    if (!opts) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (opts->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }

    engine::RuntimeOptions ro;
    ro.assetDir = SINKHOLE_ASSET_DIR;
    ro.seed = opts->seed;
    std::unique_ptr<engine::Runtime> runtime;
    try {
        runtime = std::make_unique<engine::Runtime>(ro);
    } catch (const engine::ContentError& e) {
        // A broken layer table: nothing has been touched yet.
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    engine::Runtime& rt = *runtime;
    RegisterAllComponents(rt.content());

    if (!opts->log.empty()) {
        auto sink = std::make_shared<engine::FileSink>(opts->log);
        if (!sink->ok()) {
            std::fprintf(stderr, "sinkhole: --log: cannot write %s\n", opts->log.c_str());
            return 2;
        }
        rt.log().AddSink(sink);
    }
    if (!opts->headless) {
        rt.log().AddSink(std::make_shared<engine::ConsoleSink>());
    }

    const std::string dataDir = opts->dataDir.empty() ? UserDataDir() : opts->dataDir;
    rt.prefs().Open(dataDir);
    LocalizationManager::Instance().SetLanguage(opts->language);

    if (opts->headless) {
        return RunHeadlessMatch(rt, *opts);
    }
    rt.scenes().RegisterBuilder("Empty", [](engine::Scene&) {});
    rt.scenes().LoadScene("Empty");
    return RunWindowed(rt, *opts);
}

}  // namespace sinkhole
