#include "app/headless_match.h"

#include <cstdio>

#include "app/autopilot.h"
#include "app/input_tape.h"
#include "app/match_report.h"
#include "core/game_manager.h"
#include "core/player_data.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "lobby/hole_lobby_manager.h"
#include "lobby/localization_manager.h"
#include "presentation/ui_manager.h"
#include "world/falling_object.h"
#include "world/map.h"

namespace sinkhole {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
// A match with no end of its own (Multiplayer) stops after this much game time.
constexpr double kOpenEndedSeconds = 120.0;
// No headless match runs longer than this, whatever happens in it.
constexpr double kHardLimitSeconds = 1800.0;
// After an end, the run waits this long for the end screen before stopping without it.
constexpr double kQuietEndSeconds = 3.0;
}  // namespace

int RunHeadlessMatch(engine::Runtime& rt, const Options& o, InputTape* tape) {
    HoleLobbyManager& lobby = HoleLobbyManager::Instance();
    const GameMode mode =
        o.mode.empty() ? lobby.DefaultMode() : *HoleLobbyManager::ModeFromName(o.mode);
    lobby.SetCurrentGameMode(mode);

    ReportContext ctx;
    ctx.mode = HoleLobbyManager::ModeName(mode);
    ctx.seed = o.seed;
    ctx.language = LocalizationManager::GetLanguage();
    ctx.xpBefore = rt.prefs().GetInt(PlayerData::PLAYER_PREFS_XP, 0);

    // The display is laid out for this screen (a portrait phone's unless --window says).
    if (o.windowWidth > 0) {
        engine::Screen::Set(o.windowWidth, o.windowHeight);
    }
    Autopilot autopilot(o.seed);
    if (o.autopilot || tape) {
        rt.pollInput = [&rt, &autopilot, &o, tape] {
            if (o.autopilot) {
                autopilot.Steer(rt.input());
            }
            if (tape) {
                tape->OnInput(rt.input(), rt.clock().unscaledDeltaTime);
            }
        };
    }
    if (!rt.scenes().LoadScene("Game")) {
        std::fprintf(stderr, "%s\n", rt.scenes().lastError().c_str());
        return 2;
    }
    bool mapCounted = false;
    double quietEndSince = -1.0;
    double startedAt = -1.0;
    for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
        float dt = kFrameTime;
        if (tape && !tape->NextFrame(dt)) {
            break;
        }
        rt.Frame(dt);
        if (!rt.scenes().lastError().empty()) {
            std::fprintf(stderr, "%s\n", rt.scenes().lastError().c_str());
            return 2;
        }
        GameManager* gm = GameManager::Instance();
        const double now = rt.clock().time;
        // Counted when play starts: the placers have spread their props by then and no
        // traffic has come out yet.
        if (gm && gm->HasGameStarted() && !mapCounted) {
            mapCounted = true;
            const auto objects = rt.FindObjectsOfType<FallingObject>();
            ctx.mapObjects = static_cast<int>(objects.size());
            for (const FallingObject* fo : objects) {
                const int g = fo->SizeRequired();
                if (g >= 1 && g <= 20) {
                    ++ctx.mapGrades[static_cast<size_t>(g - 1)];
                }
            }
            if (Map* map = rt.FindObjectOfType<Map>()) {
                ctx.mapSpawnPoints = static_cast<int>(map->references.spawnPoints.size());
            }
        }
        if (gm && gm->HasGameStarted() && startedAt < 0.0) {
            startedAt = now;
        }
        // The run ends once the end screen is up and done animating, as a player would see it.
        if (gm && gm->Phase() == MatchPhase::EndScreenShown) {
            const UIManager* ui = UIManager::Instance();
            if (!ui || ui->EndScreenSettled()) {
                break;
            }
        }
        // The end screen follows an end 1.5 s later; an end that brings none (no result, or no
        // display) stops the run once it has waited well past that.
        if (gm && gm->Phase() == MatchPhase::Ended) {
            if (quietEndSince < 0.0) {
                quietEndSince = now;
            } else if (now - quietEndSince >= kQuietEndSeconds) {
                break;
            }
        }
        if (mode == GameMode::Multiplayer && startedAt >= 0.0 &&
            now - startedAt >= kOpenEndedSeconds) {
            break;
        }
        if (now >= kHardLimitSeconds) {
            break;
        }
    }
    rt.pollInput = nullptr;
    if (!o.report.empty()) {
        std::string error;
        if (!WriteReport(BuildMatchReport(rt, ctx), o.report, error)) {
            std::fprintf(stderr, "sinkhole: --report: %s\n", error.c_str());
            return 2;
        }
    }
    return 0;
}

}  // namespace sinkhole
