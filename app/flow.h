// The road a run of the game takes, lobby to match to end screen and back, or out: one state
// machine for every way of running. Each call of Step plays one frame and returns; the window,
// the headless run and a browser page only feed it the player's presses (during the frame's
// input step, where the frame polls its input) and read what it returns. The decisions (play,
// continue, what Escape does, the autopilot's presses, when a run nobody watches goes on or
// stops) are all taken here.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/autopilot_policy.h"
#include "app/first_minute.h"
#include "app/flow_press.h"
#include "app/match_anomalies.h"
#include "app/match_report.h"
#include "app/novice_autopilot.h"
#include "app/start_size.h"
#include "records/hole_lobby_manager.h"

namespace engine {
class Runtime;
}

namespace sinkhole {

class InputTape;
struct Options;

enum class FlowState {
    Lobby,      // the lobby loads or waits for play
    Loading,    // play was pressed: the match scene and its map load
    Countdown,  // the holes are placed and the countdown runs
    Match,      // the match is played
    Paused,     // the match stands still under its pause panel
    Ended,      // the match has ended; its end screen follows
    EndScreen,  // the end screen is up
    Quit,       // the run is over
};
// What leaves each state (closing the window quits from any):
//   Lobby      play (Enter, a click on PLAY, the autopilot) -> Loading; Escape closes the
//              settings when they are open, else asks whether to quit; while the question is
//              open Enter or its quit button -> Quit, Escape or its stay button close it
//   Loading    the holes are placed -> Countdown; Escape -> Quit
//   Countdown  its end -> Match; Escape, Back, the focus leaving -> Paused
//   Match      an end -> Ended; Escape, Back, the focus leaving -> Paused
//   Paused     Escape, Back, the resume button -> the state it paused; the lobby button -> Lobby
//   Ended      1.5 s -> EndScreen; Escape and Back are taken and do nothing
//   EndScreen  continue (Enter, Escape, Back, its buttons, the autopilot) -> Lobby
// A run nobody watches presses play after a look, stops a match at its settled end screen or
// its limits, and after its rounds quits in the lobby.

const char* FlowStateName(FlowState state);

// The widgets as the last match's end screen showed them once its animations were done. A
// headless run goes on to the lobby after it, so this, not the lobby, is what its --ui-dump
// writes (a runtime record; null when no end screen came up).
// A false finding of clang-tidy 14 on the implicit members of a type holding an nlohmann::json:
// its exception analysis stops at no noexcept bound.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct EndScreenWidgets {
    nlohmann::json dump;
};

struct FlowSettings {
    std::string mode;  // the lobby's mode for the run (a mode name; empty: the lobby's own)
    unsigned long long seed = 0;
    bool autopilot = false;  // steers, and presses play and continue after a look
    AutopilotPolicy autopilotPolicy = AutopilotPolicy::Full;  // how it steers
    // Nobody watches (a headless run): the lobby is looked at for a fixed number of frames, a
    // match stops at its end screen or at the run's limits, and after `rounds` matches the run
    // goes back to the lobby once more and stops there.
    bool unattended = false;
    int rounds = 1;
    // Frames the run may play (-1: no limit). Counted over every frame, or, for a run nobody
    // watches, over the frames a match scene is up in.
    int frames = -1;
    int startSize = 0;  // the player's hole starts at this size level (0: off)
    bool pauseOnFocusLoss = true;
    // A recording ends when the player leaves the first match (else it takes the whole run).
    bool tapeHoldsOneMatch = false;

    static FlowSettings Windowed(const Options& o, int frames);
    static FlowSettings Headless(const Options& o);
};

struct FlowOutput {
    FlowState state = FlowState::Lobby;
    bool quit = false;
    int exitCode = 0;          // once quit: 0, or 2 for broken content or a lobby that fails
    bool framesSpent = false;  // the run stops because its frame budget is spent
    bool reported = false;     // a match's report was made in this step (see Flow::report)
};

class Flow {
  public:
    // The way of running's part of each frame's input step: it moves its events into the
    // runtime's input and adds the player's presses to the input given.
    using Poll = std::function<void(FlowInput&)>;

    // Enters the lobby.
    Flow(engine::Runtime& rt, FlowSettings settings, InputTape* tape = nullptr, Poll poll = {});
    ~Flow();
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;

    // One frame of `dt` seconds (a replay's own time instead), and the decisions after it.
    FlowOutput Step(float dt);

    FlowState state() const { return Observe(); }
    // The last report of a match: made when its end screen has settled or, for a run nobody
    // watches, when the run stops the match. Null before.
    const nlohmann::json& report() const { return report_; }

  private:
    struct LobbyVisit {
        bool up = false;          // the lobby has been seen waiting for play
        double arrivedAt = 0.0;   // game time it was seen so (the autopilot looks from then)
        int frames = 0;           // frames played since it was entered
        bool asRecorded = false;  // a replay presses play where its recording did
        bool last = false;        // the run's closing visit: it ends the run, no press
    };
    // A false finding of clang-tidy 14 on the implicit members of a type holding an nlohmann::json:
    // its exception analysis stops at no noexcept bound.
    // NOLINTNEXTLINE(bugprone-exception-escape)
    struct MatchWatch {
        bool on = false;    // the flow pressed play (or a match came up) and it is not over yet
        bool seen = false;  // its scene has been up
        bool atEndScreen = false;
        double endScreenAt = 0.0;
        double pressedAt = 0.0;
        double startedAt = -1.0;
        double quietEndSince = -1.0;
        bool counted = false;   // the map's census is taken
        bool reported = false;  // its report is made
        GameMode mode = GameMode::Timer;
        ReportContext ctx;
        MatchAnomalies anomalies;  // watched only in runs nobody watches, for their report
        FirstMinute firstMinute;
    };

    void PollInput();
    FlowOutput Stop(int code, bool framesSpent = false);
    FlowOutput Output();
    FlowState Observe() const;
    void EnterVisit(bool first, bool last);
    bool LobbyUp() const;
    // The lobby's quit question was answered with quit.
    bool QuitChosenInLobby() const;
    // --mode is the lobby's mode for the run, whichever way play is pressed.
    void KeepRunMode();
    // The decisions after a frame.
    FlowOutput Watched();
    FlowOutput Unattended();
    FlowOutput UnattendedLobby();
    FlowOutput UnattendedMatch();
    FlowOutput LobbyFailed();
    // Play pressed by the flow (a key, the autopilot, a run nobody watches).
    bool PlayFromLobby();
    void BeginMatch();
    void WatchMatch();
    void MakeReport();
    // The match is left for the lobby (by the flow's continue or by the game's own buttons).
    void LeaveMatch();
    FlowOutput Continue();
    FlowOutput MatchOver(bool ended);

    engine::Runtime& rt_;
    FlowSettings s_;
    InputTape* tape_;
    Poll poll_;
    Autopilot autopilot_;
    NoviceAutopilot novice_;
    StartSize startSize_;
    bool quit_ = false;
    bool closing_ = false;  // decided in the input step: the frame ends the run
    bool confirmed_ = false;
    int exitCode_ = 0;
    int framesRun_ = 0;
    int budget_ = -1;
    int round_ = 0;
    bool reported_ = false;
    LobbyVisit lobby_;
    MatchWatch match_;
    nlohmann::json report_;
};

}  // namespace sinkhole
