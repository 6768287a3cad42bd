#include "app/app.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/components.h"
#include "app/headless_match.h"
#include "app/options.h"
#include "app/windowed_match.h"
#include "engine/log/logger.h"
#include "engine/platform/prefs.h"
#include "engine/platform/system_language.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/ui/ui_system.h"
#include "lobby/feature_switches.h"
#include "lobby/language_choice.h"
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
    // A headless run is a function of its content, seed, command line and stored preferences,
    // so the system's language is asked only in a window.
    const std::vector<std::string> systemLocales =
        opts->headless ? std::vector<std::string>{} : engine::PreferredLocales();
    LocalizationManager::Instance().SetLanguage(
        ChooseLanguage(opts->language, rt.prefs(), systemLocales));
    FeatureSwitches& switches = FeatureSwitches::Instance();
    switches.ReadFile(dataDir);
    for (const auto& [name, value] : opts->switches) {
        switches.Set(name, value);
    }

    const int code = opts->headless ? RunHeadlessMatch(rt, *opts) : RunWindowedMatch(rt, *opts);
    if (!opts->uiDump.empty()) {
        std::ofstream out(opts->uiDump, std::ios::binary | std::ios::trunc);
        out << engine::UiSystem::Of(rt).Dump().dump(1, ' ', false,
                                                    nlohmann::json::error_handler_t::replace)
            << "\n";
        if (!out.flush()) {
            std::fprintf(stderr, "sinkhole: --ui-dump: cannot write %s\n", opts->uiDump.c_str());
            return 2;
        }
    }
    return code;
}

}  // namespace sinkhole
