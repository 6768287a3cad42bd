#include "app/headless_match.h"

#include <cstdio>

#include "app/autopilot.h"
#include "app/input_tape.h"
#include "app/lobby_road.h"
#include "app/match_anomalies.h"
#include "app/match_report.h"
#include "app/tape_start.h"
#include "core/formulas.h"
#include "core/game_manager.h"
#include "core/mode_rules.h"
#include "core/player_data.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "presentation/ui_manager.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"
#include "world/falling_object.h"
#include "world/map.h"

namespace sinkhole {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
// A match with no end of its own (Multiplayer) stops after this much game time.
constexpr double kOpenEndedSeconds = 120.0;
// The lobby waits this long before its play button is pressed, as a player would look first.
constexpr int kLobbyFrames = 30;
// No lobby takes longer than this to start.
constexpr int kLobbyStartFrames = 600;
// No headless match runs longer than this, whatever happens in it.
constexpr double kHardLimitSeconds = 1800.0;
// After an end, the run waits this long for the end screen before stopping without it.
constexpr double kQuietEndSeconds = 3.0;
}  // namespace

namespace {

// One frame of 1/60 s, or of the tape's time when replaying; false when the tape is over.
bool Step(engine::Runtime& rt, InputTape* tape) {
    MarkPressOnTape(rt, tape);
    float dt = kFrameTime;
    if (tape && !tape->NextFrame(dt)) {
        return false;
    }
    rt.Frame(dt);
    return true;
}

// Frames until the lobby has started and been looked at (they do not count toward --frames,
// which measures the match); false when it never starts.
bool WaitInLobby(engine::Runtime& rt, InputTape* tape) {
    // A replay waits as long as the recording's lobby did, frame for frame; where the recording
    // pressed play no more (after its last match, or cut short) the lobby plays out its frames.
    if (tape && tape->replaying() && tape->holdsPresses()) {
        const std::size_t until = tape->pressMarked() ? tape->pressAt() : tape->frames();
        while (tape->played() < until) {
            if (!Step(rt, tape) || !rt.scenes().lastError().empty()) {
                return false;
            }
        }
        return tape->pressMarked() && LobbyReady(rt);
    }
    for (int i = 0; i < kLobbyStartFrames + kLobbyFrames; ++i) {
        if (i >= kLobbyFrames && LobbyReady(rt)) {
            return true;
        }
        if (!Step(rt, tape) || !rt.scenes().lastError().empty()) {
            return false;
        }
    }
    return LobbyReady(rt);
}

// One match from the play button to its end screen (or its end without one, or the frame
// budget); the report of it, whether it ended, or an error.
int PlayMatch(engine::Runtime& rt, const Options& o, InputTape* tape, int& framesLeft,
              nlohmann::json& report, bool& ended) {
    ReportContext ctx;
    ctx.seed = o.seed;
    ctx.xpBefore = rt.prefs().GetInt(PlayerData::PLAYER_PREFS_XP, 0);
    const bool asRecorded =
        tape && tape->replaying() && tape->pressMarked() && tape->played() == tape->pressAt();
    if (!(asRecorded ? PressPlayAsRecorded(rt, *tape) : PressPlay(rt, o.mode))) {
        std::fprintf(stderr, "sinkhole: the lobby has no play button\n");
        return 2;
    }
    // A replay's press sets the language the recording's match was played in.
    ctx.language = LocalizationManager::GetLanguage();
    const GameMode mode = HoleLobbyManager::Instance().CurrentGameMode();
    ctx.mode = HoleLobbyManager::ModeName(mode);
    bool mapCounted = false;
    MatchAnomalies anomalies;
    double quietEndSince = -1.0;
    double startedAt = -1.0;
    const double since = rt.clock().time;
    // --frames counts the match's frames, from the first one its scene is up in.
    while (framesLeft != 0) {
        if (!Step(rt, tape)) {
            break;
        }
        if (!rt.scenes().lastError().empty()) {
            std::fprintf(stderr, "%s\n", rt.scenes().lastError().c_str());
            return 2;
        }
        GameManager* gm = GameManager::Instance();
        if (gm && framesLeft > 0) {
            --framesLeft;
        }
        const double now = rt.clock().time;
        // Counted when play starts: the placers have spread their props by then and no
        // traffic has come out yet.
        if (gm && gm->HasGameStarted() && !mapCounted) {
            mapCounted = true;
            const auto objects = rt.FindObjectsOfType<FallingObject>();
            ctx.mapObjects = static_cast<int>(objects.size());
            ctx.mapPoints = 0;
            for (const FallingObject* fo : objects) {
                ctx.mapPoints = Formulas::AddSaturating(ctx.mapPoints, fo->Points());
                const int g = fo->SizeRequired();
                if (g >= 1 && g <= 20) {
                    ++ctx.mapGrades[static_cast<size_t>(g - 1)];
                }
            }
            if (Map* map = rt.FindObjectOfType<Map>()) {
                ctx.mapSpawnPoints = static_cast<int>(map->references.spawnPoints.size());
            }
            anomalies.Begin(rt);
        }
        if (gm && mapCounted && !gm->HasGameEnded()) {
            anomalies.Sample(rt);
        }
        if (gm && gm->HasGameStarted() && startedAt < 0.0) {
            startedAt = now;
        }
        // The run ends once the end screen is up and done animating, as a player would see it.
        if (gm && gm->Phase() == MatchPhase::EndScreenShown) {
            const UIManager* ui = UIManager::Instance();
            if (!ui || ui->EndScreenSettled()) {
                rt.Service<EndScreenWidgets>().dump = engine::UiSystem::Of(rt).Dump();
                ended = true;
                break;
            }
        }
        // The end screen follows an end 1.5 s later; an end that brings none (no result, or no
        // display) stops the match once it has waited well past that.
        if (gm && gm->Phase() == MatchPhase::Ended) {
            if (quietEndSince < 0.0) {
                quietEndSince = now;
            } else if (now - quietEndSince >= kQuietEndSeconds) {
                ended = true;
                break;
            }
        }
        if ((ModeRules::For(mode).openEnded && startedAt >= 0.0 &&
             now - startedAt >= kOpenEndedSeconds) ||
            now - since >= kHardLimitSeconds) {
            ended = true;
            break;
        }
    }
    ctx.anomalies = anomalies.Finish(rt);
    report = BuildMatchReport(rt, ctx);
    return 0;
}

}  // namespace

int RunHeadlessMatch(engine::Runtime& rt, const Options& o, InputTape* tape) {
    // The display is laid out for this screen (a portrait phone's unless --window says).
    if (o.windowWidth > 0) {
        engine::Screen::Set(o.windowWidth, o.windowHeight);
    }
    rt.SetUnseen(true);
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
    int framesLeft = o.frames;  // -1: no limit
    nlohmann::json report;
    int code = 0;
    bool ended = true;
    for (int round = 0; round < o.rounds && code == 0 && ended; ++round) {
        if (!EnterLobby(rt)) {
            code = 2;
            break;
        }
        if (!WaitInLobby(rt, tape)) {
            // A replay cut short in the lobby ends there, with the last match it holds.
            if (tape && tape->exhausted() && rt.scenes().lastError().empty()) {
                ended = false;  // and is back in the lobby already
                break;
            }
            std::fprintf(stderr, "sinkhole: the lobby did not start: %s\n",
                         rt.scenes().lastError().c_str());
            code = 2;
            break;
        }
        ended = false;
        code = PlayMatch(rt, o, tape, framesLeft, report, ended);
    }
    // Continue: a match that ended leads back to the lobby, with its experience on the bar.
    if (code == 0 && ended && !report.is_null() && EnterLobby(rt)) {
        WaitInLobby(rt, tape);
    }
    rt.pollInput = nullptr;
    if (code == 0 && !o.report.empty() && !report.is_null()) {
        // What the run left in the stored preferences, the last match's experience included.
        report["profile"] = BuildMatchReport(rt, ReportContext{})["profile"];
        std::string error;
        if (!WriteReport(report, o.report, error)) {
            std::fprintf(stderr, "sinkhole: --report: %s\n", error.c_str());
            return 2;
        }
    }
    return code;
}

}  // namespace sinkhole
