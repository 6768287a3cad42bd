#include "app/app.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/asset_location.h"
#include "app/components.h"
#include "app/headless_match.h"
#include "app/options.h"
#include "app/output_paths.h"
#include "app/windowed_match.h"
#include "engine/log/logger.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "lobby/localization_manager.h"

namespace sinkhole {

namespace {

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
    ro.assetDir = FindAssetDir(opts->assets, error);
    if (ro.assetDir.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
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

    // Everything the run will write is checked before anything is: a log opened over the
    // profile would empty it before it is read.
    const std::string dataDir = opts->dataDir.empty() ? UserDataDir() : opts->dataDir;
    if (!CheckOutputPaths(*opts, dataDir, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    engine::FolderLock lock;
    if (!dataDir.empty()) {
        switch (lock.Acquire(dataDir, error)) {
            case engine::FolderLock::Result::Locked:
                break;
            case engine::FolderLock::Result::Busy:
                std::fprintf(stderr, "sinkhole: %s\n", error.c_str());
                return 1;
            case engine::FolderLock::Result::Failed:
                // Saving will most likely fail too, and say so; the game can still be played.
                std::fprintf(stderr, "sinkhole: %s\n", error.c_str());
                break;
        }
    }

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

    rt.prefs().SetWarningSink(
        [](const std::string& line) { std::fprintf(stderr, "sinkhole: %s\n", line.c_str()); });
    rt.prefs().Open(dataDir);
    LocalizationManager::Instance().SetLanguage(opts->language);

    if (opts->headless) {
        return RunHeadlessMatch(rt, *opts);
    }
    return RunWindowedMatch(rt, *opts);
}

}  // namespace sinkhole
