#include "app/app.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "app/asset_location.h"
#include "app/components.h"
#include "app/flow.h"
#include "app/headless_match.h"
#include "app/identity.h"
#include "app/input_tape.h"
#include "app/options.h"
#include "app/output_paths.h"
#include "app/windowed_match.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/prefs.h"
#include "engine/platform/system_language.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/ui/ui_system.h"
#include "lobby/feature_switches.h"
#include "lobby/game_settings.h"
#include "lobby/language_choice.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"

namespace sinkhole {

namespace {

// SDL hands over a buffer that the caller must free, so it is copied first. The trailing slash is
// cut, "/home/u/Sinkhole/" becoming "/home/u/Sinkhole", while a bare "/" stays because of the size
// test. An empty result means no folder, and RunApp then takes no lock.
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

// The recording's mode and language are checked as if they had been typed.
bool ApplyRecordedOptions(const TapeHeader& h, Options& o, std::string& error) {
    if (!ParseOptions({"--mode", h.mode, "--language", h.language}, error)) {
        error = fmt::format("sinkhole: --replay: {}: {}", o.replay, error);
        return false;
    }
    o.headless = true;
    o.seed = h.seed;
    o.mode = h.mode;
    o.language = h.language;
    // The recorded axes already hold whatever the autopilot steered.
    o.autopilot = false;
    o.frames = -1;
    o.rounds = h.rounds;
    o.switches = h.switches;
    return true;
}

TapeHeader HeaderFor(const Options& o, engine::Runtime& rt) {
    TapeHeader h;
    h.build = ProgramIdentity();
    h.content = ContentIdentity(rt.content().assetDir());
    h.seed = o.seed;
    // The mode the run will play, so that the replay does not depend on the default.
    h.mode = o.mode.empty() ? HoleLobbyManager::ModeName(HoleLobbyManager::Instance().DefaultMode())
                            : o.mode;
    h.language = LocalizationManager::GetLanguage();
    h.autopilot = o.autopilot;
    h.autopilotPolicy = o.autopilotPolicy;
    // A window's recording holds its first match.
    h.rounds = o.headless ? o.rounds : 1;
    h.switches = FeatureSwitches::Instance().values();
    h.profile = ProfileSnapshot(rt.prefs());
    return h;
}

// What differs between the recording's start and this run's, one line each.
std::vector<std::string> ReplayMismatches(const InputTape& tape, engine::Runtime& rt) {
    const TapeHeader& h = tape.header();
    std::vector<std::string> out;
    if (tape.cut()) {
        out.push_back(fmt::format(
            "cut short after {} whole frames{} (the recording was stopped before it was closed); "
            "replayed up to there",
            tape.frames(), tape.presses().empty() ? ", before play was pressed" : ""));
    }
    if (h.build != ProgramIdentity()) {
        out.push_back("recorded by another build of the game; the match may play differently");
    }
    if (h.content != ContentIdentity(rt.content().assetDir())) {
        out.push_back("recorded on other content; the match may play differently");
    }
    if (h.profile != ProfileSnapshot(rt.prefs())) {
        out.push_back(
            "recorded from other stored preferences (replay without --data-dir to play on "
            "the recorded ones); the match may play differently");
    }
    for (const auto& [at, press] : tape.presses()) {
        if (PlayerData::ShownSkin(press.skin) != press.skin) {
            out.push_back(fmt::format(
                "play was pressed wearing skin {}, which this content has not; the default is worn",
                press.skin));
        }
    }
    return out;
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
    // A replay plays the recorded match: its seed and options replace those given.
    std::unique_ptr<InputTape> replay;
    if (!opts->replay.empty()) {
        replay = InputTape::Replay(opts->replay, error);
        if (!replay) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        if (!ApplyRecordedOptions(replay->header(), *opts, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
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
    try {
        // The map's props load only once a match has begun, after the loading screen has
        // saved its tip: every prefab is checked now, while nothing has been touched.
        rt.content().LoadAllPrefabs("prefabs");
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }

    // Everything the run will write is checked before anything is: a log opened over the
    // profile would empty it before it is read.
    // A replay plays on a copy of the recorded profile, kept in memory, unless --data-dir names
    // the profile to play on: replaying changes no player's stored profile by itself.
    const std::string dataDir =
        !opts->dataDir.empty() ? opts->dataDir : (replay ? std::string() : UserDataDir());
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

    std::shared_ptr<engine::FileSink> logFile;
    if (!opts->log.empty()) {
        logFile = std::make_shared<engine::FileSink>(opts->log);
        if (!logFile->ok()) {
            std::fprintf(stderr, "sinkhole: --log: cannot write %s\n", opts->log.c_str());
            return 2;
        }
        rt.log().AddSink(logFile);
    }
    if (!opts->headless) {
        rt.log().AddSink(std::make_shared<engine::ConsoleSink>());
    }

    rt.prefs().SetWarningSink(
        [](const std::string& line) { std::fprintf(stderr, "sinkhole: %s\n", line.c_str()); });
    rt.prefs().Open(dataDir);
    if (replay && dataDir.empty()) {
        RestoreProfile(replay->header().profile, rt.prefs());
    }
    // A headless run is a function of its content, seed, command line and stored preferences,
    // so the system's language is asked only in a window.
    const std::vector<std::string> systemLocales =
        opts->headless ? std::vector<std::string>{} : engine::PreferredLocales();
    LocalizationManager::Instance().SetLanguage(
        ChooseLanguage(opts->language, rt.prefs(), systemLocales));
    GameSettings::ApplyStored(rt);
    FeatureSwitches& switches = FeatureSwitches::Instance();
    // A replay plays with the recorded switches alone. Otherwise the ones the content ships
    // come first, so that the data folder's and the command line's win over them.
    if (!replay) {
        switches.ReadFile(rt.content().assetDir());
        switches.ReadFile(dataDir);
    }
    for (const auto& [name, value] : opts->switches) {
        switches.Set(name, value);
    }

    std::unique_ptr<InputTape> record;
    if (replay) {
        for (const std::string& line : ReplayMismatches(*replay, rt)) {
            std::fprintf(stderr, "sinkhole: --replay: %s: %s\n", opts->replay.c_str(),
                         line.c_str());
        }
    } else if (!opts->record.empty()) {
        record = InputTape::Record(opts->record, HeaderFor(*opts, rt), error);
        if (!record) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    InputTape* tape = replay ? replay.get() : record.get();
    int code =
        opts->headless ? RunHeadlessMatch(rt, *opts, tape) : RunWindowedMatch(rt, *opts, tape);
    // Every output that could not be written says so; the run then fails, with 2 unless it had
    // failed already.
    const auto fail = [&code](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        code = code == 0 ? 2 : code;
    };
    if (record && !record->Finish(error)) {
        fail(error);
    }
    if (!opts->uiDump.empty()) {
        std::ofstream out(opts->uiDump, std::ios::binary | std::ios::trunc);
        const nlohmann::json& atEnd = rt.Service<EndScreenWidgets>().dump;
        const nlohmann::json shown =
            opts->headless && !atEnd.is_null() ? atEnd : engine::UiSystem::Of(rt).Dump();
        out << shown.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        if (!out.flush()) {
            fail(fmt::format("sinkhole: --ui-dump: cannot write {}", opts->uiDump));
        }
    }
    if (logFile && !logFile->writeError().empty()) {
        fail(fmt::format("sinkhole: --log: cannot write {}: {}", opts->log, logFile->writeError()));
    }
    // The progress shown was not kept: the failed save has said why on stderr already.
    if (!rt.prefs().saved() && code == 0) {
        code = 2;
    }
    return code;
}

}  // namespace sinkhole
