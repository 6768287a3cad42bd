#include "app/flow.h"

#include <cstdio>
#include <utility>

#include "app/input_tape.h"
#include "app/lobby_road.h"
#include "app/options.h"
#include "app/tape_start.h"
#include "core/formulas.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/player_data.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "lobby/lobby_quit_question.h"
#include "lobby/ui_settings_panel.h"
#include "presentation/ui_manager.h"
#include "records/localization_manager.h"
#include "world/falling_object.h"
#include "world/map.h"

namespace sinkhole {

namespace {

// The autopilot of a watched run looks at the lobby this long before pressing play, and at the
// end screen before pressing continue.
constexpr double kAutopilotLobbySeconds = 1.5;
constexpr double kAutopilotEndScreenSeconds = 3.0;

}  // namespace

const char* FlowStateName(FlowState state) {
    switch (state) {
        case FlowState::Lobby:
            return "Lobby";
        case FlowState::Loading:
            return "Loading";
        case FlowState::Countdown:
            return "Countdown";
        case FlowState::Match:
            return "Match";
        case FlowState::Paused:
            return "Paused";
        case FlowState::Ended:
            return "Ended";
        case FlowState::EndScreen:
            return "EndScreen";
        case FlowState::Quit:
            return "Quit";
    }
    return "?";
}

FlowSettings FlowSettings::Windowed(const Options& o, int frames) {
    FlowSettings s;
    s.mode = o.mode;
    s.seed = o.seed;
    s.autopilot = o.autopilot;
    s.autopilotPolicy = o.autopilotPolicy;
    s.frames = frames;
    s.startSize = o.startSize;
    // Nobody needs the pause when the autopilot plays, and a screenshot's frame must not depend
    // on where the window system puts the focus.
    s.pauseOnFocusLoss = !o.autopilot && o.screenshot.empty();
    s.tapeHoldsOneMatch = true;
    return s;
}

FlowSettings FlowSettings::Headless(const Options& o) {
    FlowSettings s;
    s.mode = o.mode;
    s.seed = o.seed;
    s.autopilot = o.autopilot;
    s.autopilotPolicy = o.autopilotPolicy;
    s.unattended = true;
    s.rounds = o.rounds;
    s.frames = o.frames;
    return s;
}

Flow::Flow(engine::Runtime& rt, FlowSettings settings, InputTape* tape, Poll poll)
    : rt_(rt),
      s_(std::move(settings)),
      tape_(tape),
      poll_(std::move(poll)),
      autopilot_(s_.seed),
      novice_(s_.seed),
      startSize_(s_.startSize),
      budget_(s_.frames) {
    // Input reaches the match by one path, the frame's input step: the way of running's events,
    // the presses they made, then the autopilot's stick, then a tape's recording or replay of
    // the result.
    rt_.pollInput = [this] { PollInput(); };
    // The run begins in the lobby; one that cannot be loaded ends the run at the first step.
    if (EnterLobby(rt_)) {
        EnterVisit(/*first=*/true, /*last=*/false);
    } else {
        quit_ = true;
        exitCode_ = 2;
    }
}

Flow::~Flow() {
    rt_.pollInput = nullptr;
}

void Flow::PollInput() {
    FlowInput in;
    if (poll_) {
        poll_(in);
    }
    for (const FlowPress press : in.presses) {
        if (press == FlowPress::Confirm) {
            confirmed_ = confirmed_ || !AnswerQuitQuestion(rt_);
            continue;
        }
        const PressAnswer answer = press == FlowPress::Close
                                       ? PressAnswer::Quit
                                       : AnswerPanelPress(rt_, press, s_.pauseOnFocusLoss);
        if (answer == PressAnswer::Quit) {
            closing_ = true;
        } else if (answer == PressAnswer::Continue) {
            confirmed_ = true;
        }
    }
    if (s_.autopilot && s_.autopilotPolicy == AutopilotPolicy::Novice) {
        novice_.Steer(rt_.input());
    } else if (s_.autopilot) {
        autopilot_.Steer(rt_.input());
    }
    // A paused frame plays no part of the match, so a replay has nothing to repeat.
    if (tape_ && !rt_.paused()) {
        tape_->OnInput(rt_.input(), rt_.clock().unscaledDeltaTime);
    }
}

FlowOutput Flow::Step(float dt) {
    if (quit_) {
        return Output();
    }
    reported_ = false;
    MarkPressOnTape(rt_, tape_);
    if (tape_ && !tape_->NextFrame(dt)) {
        // The replay is over: so is the run.
        return match_.on ? MatchOver(/*ended=*/false) : LobbyFailed();
    }
    confirmed_ = false;
    rt_.Frame(dt);
    ++framesRun_;
    if (closing_ || QuitChosenInLobby()) {
        return Stop(0);
    }
    return s_.unattended ? Unattended() : Watched();
}

FlowOutput Flow::Stop(int code, bool framesSpent) {
    quit_ = true;
    exitCode_ = code;
    FlowOutput out = Output();
    out.framesSpent = framesSpent;
    return out;
}

FlowOutput Flow::Output() {
    FlowOutput out;
    out.state = Observe();
    out.quit = quit_;
    out.exitCode = exitCode_;
    out.reported = reported_;
    return out;
}

FlowState Flow::Observe() const {
    if (quit_) {
        return FlowState::Quit;
    }
    const GameManager* gm = GameManager::Instance();
    if (!gm) {
        // Pressed, by the flow or on the lobby's own button: the match scene is on its way.
        const bool pressed =
            match_.on || (HoleLobbyManager::Instance().StartLocked() && LobbyReady(rt_));
        return pressed ? FlowState::Loading : FlowState::Lobby;
    }
    if (rt_.paused()) {
        return FlowState::Paused;
    }
    switch (gm->Phase()) {
        case MatchPhase::Loading:
            return FlowState::Loading;
        case MatchPhase::Countdown:
            return FlowState::Countdown;
        case MatchPhase::Playing:
            return FlowState::Match;
        case MatchPhase::Ended:
            return FlowState::Ended;
        case MatchPhase::EndScreenShown:
            return FlowState::EndScreen;
    }
    return FlowState::Match;
}

void Flow::EnterVisit(bool first, bool last) {
    lobby_ = LobbyVisit{};
    // The first lobby is looked at from the start of the run, later ones from when they are up.
    lobby_.up = first;
    lobby_.arrivedAt = rt_.clock().time;
    lobby_.last = last;
    // A replay waits as long as the recording's lobby did, frame for frame; where the recording
    // pressed play no more (after its last match, or cut short) the lobby plays out its frames.
    lobby_.asRecorded = tape_ && tape_->replaying() && tape_->holdsPresses();
}

bool Flow::LobbyUp() const {
    // Up and waiting for play: a press on the play button locks it until the match loads.
    // Enter belongs to the settings or the quit question while they are open.
    if (GameManager::Instance() || !LobbyReady(rt_) || HoleLobbyManager::Instance().StartLocked() ||
        UISettingsPanel::IsOpen(rt_)) {
        return false;
    }
    const LobbyQuitQuestion* question = LobbyQuitQuestion::Of(rt_);
    return !question || !question->open();
}

bool Flow::QuitChosenInLobby() const {
    const LobbyQuitQuestion* question =
        GameManager::Instance() ? nullptr : LobbyQuitQuestion::Of(rt_);
    return question && question->quitChosen();
}

void Flow::KeepRunMode() {
    // Set as soon as the lobby has started: its own play button takes a press from the next
    // frame on (a press is found against the last frame's layout), so a click plays the mode of
    // --mode as a key does.
    const auto mode = HoleLobbyManager::ModeFromName(s_.mode);
    if (mode && !GameManager::Instance() && LobbyReady(rt_)) {
        HoleLobbyManager::Instance().SetDefaultMode(*mode);
    }
}

FlowOutput Flow::Watched() {
    if (!rt_.scenes().lastError().empty()) {
        std::fprintf(stderr, "%s\n", rt_.scenes().lastError().c_str());
        return Stop(2);
    }
    startSize_.Apply();
    KeepRunMode();
    if (s_.frames >= 0 && framesRun_ >= s_.frames) {
        return Stop(0, /*framesSpent=*/true);
    }
    const GameManager* gm = GameManager::Instance();
    const double now = rt_.clock().time;
    if (gm) {
        if (!match_.on) {
            // Play was pressed on the lobby's own button.
            BeginMatch();
        }
        match_.seen = true;
        lobby_.up = false;
        WatchMatch();
    } else if (match_.seen) {
        // Left from the pause panel or by the end screen's own buttons.
        LeaveMatch();
    }
    const bool up = LobbyUp();
    if (up && !lobby_.up) {
        lobby_.up = true;
        lobby_.arrivedAt = now;
    }
    if (gm && gm->Phase() == MatchPhase::EndScreenShown && !match_.atEndScreen) {
        match_.atEndScreen = true;
        match_.endScreenAt = now;
    }
    const bool lookedAtLobby = s_.autopilot && now - lobby_.arrivedAt >= kAutopilotLobbySeconds;
    const bool lookedAtEnd = s_.autopilot && now - match_.endScreenAt >= kAutopilotEndScreenSeconds;
    if (up && (confirmed_ || lookedAtLobby)) {
        PlayFromLobby();
        lobby_.up = false;
    } else if (match_.atEndScreen && (confirmed_ || lookedAtEnd)) {
        return Continue();
    }
    return Output();
}

bool Flow::PlayFromLobby() {
    ReportContext ctx;
    ctx.xpBefore = rt_.prefs().GetInt(PlayerData::PLAYER_PREFS_XP, 0);
    const bool asRecorded =
        tape_ && tape_->replaying() && tape_->pressMarked() && tape_->played() == tape_->pressAt();
    if (!(asRecorded ? PressPlayAsRecorded(rt_, *tape_) : PressPlay(rt_, s_.mode))) {
        return false;
    }
    // The language is the press's own (a replay's press sets the recording's); the experience is
    // what the profile held before the press, not after it.
    BeginMatch();
    match_.ctx.xpBefore = ctx.xpBefore;
    return true;
}

void Flow::BeginMatch() {
    match_ = MatchWatch{};
    match_.on = true;
    match_.pressedAt = rt_.clock().time;
    match_.mode = HoleLobbyManager::Instance().CurrentGameMode();
    match_.ctx.seed = s_.seed;
    match_.ctx.language = LocalizationManager::GetLanguage();
    match_.ctx.xpBefore = rt_.prefs().GetInt(PlayerData::PLAYER_PREFS_XP, 0);
    match_.ctx.mode = HoleLobbyManager::ModeName(match_.mode);
}

void Flow::WatchMatch() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    // Counted when play starts: the placers have spread their props by then and no traffic
    // has come out yet.
    if (gm->HasGameStarted() && !match_.counted) {
        match_.counted = true;
        ReportContext& ctx = match_.ctx;
        const auto objects = rt_.FindObjectsOfType<FallingObject>();
        ctx.mapObjects = static_cast<int>(objects.size());
        ctx.mapPoints = 0;
        for (const FallingObject* fo : objects) {
            ctx.mapPoints = Formulas::AddSaturating(ctx.mapPoints, fo->Points());
            const int g = fo->SizeRequired();
            if (g >= 1 && g <= 20) {
                ++ctx.mapGrades[static_cast<size_t>(g - 1)];
            }
        }
        if (Map* map = rt_.FindObjectOfType<Map>()) {
            ctx.mapSpawnPoints = static_cast<int>(map->references.spawnPoints.size());
        }
        if (s_.unattended) {
            match_.anomalies.Begin(rt_);
        }
    }
    if (s_.unattended && match_.counted && !gm->HasGameEnded()) {
        match_.anomalies.Sample(rt_);
    }
    if (gm->HasGameStarted() && match_.startedAt < 0.0) {
        match_.startedAt = rt_.clock().time;
    }
    if (const Hole* player = gm->CurrentHole();
        player && match_.startedAt >= 0.0 && !gm->HasGameEnded()) {
        match_.firstMinute.Sample(rt_.clock().time - match_.startedAt, player->Size(),
                                  player->IsDead());
    }
    if (gm->Phase() == MatchPhase::EndScreenShown && !match_.reported) {
        const UIManager* ui = UIManager::Instance();
        if (!ui || ui->EndScreenSettled()) {
            rt_.Service<EndScreenWidgets>().dump = engine::UiSystem::Of(rt_).Dump();
            MakeReport();
        }
    }
}

void Flow::MakeReport() {
    if (s_.unattended && match_.counted) {
        match_.ctx.anomalies = match_.anomalies.Finish(rt_);
    }
    if (GameManager* gm = GameManager::Instance(); gm && gm->CurrentHole()) {
        match_.ctx.firstMinute =
            match_.firstMinute.Finish(gm->CurrentHole()->Size(), gm->CurrentHole()->IsDead());
    }
    report_ = BuildMatchReport(rt_, match_.ctx);
    match_.reported = true;
    reported_ = true;
}

void Flow::LeaveMatch() {
    // A recording holds one match: the next one is not taken.
    if (s_.tapeHoldsOneMatch && tape_) {
        std::string error;
        if (!tape_->Finish(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        tape_ = nullptr;
    }
    match_ = MatchWatch{};
    startSize_.Reset();
    EnterVisit(/*first=*/false, /*last=*/false);
}

FlowOutput Flow::Continue() {
    LeaveMatch();
    // Back to the lobby, where the bar takes in the match's experience.
    if (!EnterLobby(rt_)) {
        return Stop(2);
    }
    return Output();
}

}  // namespace sinkhole
