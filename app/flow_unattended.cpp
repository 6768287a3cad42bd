// The flow's decisions for a run nobody watches: how long it looks at each lobby, when it stops
// a match, and how it ends, in the closing lobby after its rounds.
#include "app/flow.h"

#include <cstddef>
#include <cstdio>

#include "app/input_tape.h"
#include "app/lobby_road.h"
#include "app/run_limits.h"
#include "core/game_manager.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"

namespace sinkhole {

FlowOutput Flow::Unattended() {
    return match_.on ? UnattendedMatch() : UnattendedLobby();
}

FlowOutput Flow::UnattendedLobby() {
    ++lobby_.frames;
    if (!rt_.scenes().lastError().empty()) {
        return LobbyFailed();
    }
    KeepRunMode();
    if (lobby_.asRecorded) {
        const std::size_t until = tape_->pressMarked() ? tape_->pressAt() : tape_->frames();
        if (tape_->played() < until) {
            return Output();
        }
        // The recording pressed play no more: the replay ends here, with the last match it holds.
        if (!tape_->pressMarked()) {
            return Stop(0);
        }
        if (!LobbyReady(rt_)) {
            return LobbyFailed();
        }
    } else if (lobby_.frames < kUnattendedLobbyFrames || !LobbyReady(rt_)) {
        if (lobby_.frames >= kUnattendedLobbyFrames + kUnattendedLobbyStartFrames) {
            return LobbyFailed();
        }
        return Output();
    }
    // The run's closing visit shows the last match's experience taken in, and ends the run.
    if (lobby_.last) {
        return Stop(0);
    }
    if (!PlayFromLobby()) {
        std::fprintf(stderr, "sinkhole: the lobby has no play button\n");
        return Stop(2);
    }
    // --frames counts the match's frames, from the first one its scene is up in.
    if (budget_ == 0) {
        return MatchOver(/*ended=*/false);
    }
    return Output();
}

FlowOutput Flow::UnattendedMatch() {
    if (!rt_.scenes().lastError().empty()) {
        std::fprintf(stderr, "%s\n", rt_.scenes().lastError().c_str());
        return Stop(2);
    }
    const GameManager* gm = GameManager::Instance();
    if (gm && budget_ > 0) {
        --budget_;
    }
    WatchMatch();
    const double now = rt_.clock().time;
    // The run goes on once the end screen is up and done animating, as a player would see it.
    if (match_.reported) {
        return MatchOver(/*ended=*/true);
    }
    // The end screen follows an end 1.5 s later; an end that brings none (no result, or no
    // display) stops the match once it has waited well past that.
    if (gm && gm->Phase() == MatchPhase::Ended) {
        if (match_.quietEndSince < 0.0) {
            match_.quietEndSince = now;
        } else if (now - match_.quietEndSince >= kUnattendedQuietEndSeconds) {
            return MatchOver(/*ended=*/true);
        }
    }
    if ((HasNoEndOfItsOwn(match_.mode) && match_.startedAt >= 0.0 &&
         now - match_.startedAt >= kOpenEndedSeconds) ||
        now - match_.pressedAt >= kUnattendedHardLimitSeconds) {
        return MatchOver(/*ended=*/true);
    }
    if (budget_ == 0) {
        return MatchOver(/*ended=*/false);
    }
    return Output();
}

FlowOutput Flow::LobbyFailed() {
    // A replay cut short in the lobby ends there, with the last match it holds.
    const bool tapeOver = tape_ && tape_->exhausted() && rt_.scenes().lastError().empty();
    if (lobby_.last || tapeOver) {
        return Stop(0);
    }
    std::fprintf(stderr, "sinkhole: the lobby did not start: %s\n",
                 rt_.scenes().lastError().c_str());
    return Stop(2);
}

FlowOutput Flow::MatchOver(bool ended) {
    if (!match_.reported) {
        MakeReport();
    }
    if (!ended) {
        return Stop(0);
    }
    ++round_;
    const bool last = round_ >= s_.rounds;
    // A match that ended leads back to the lobby, with its experience on the bar.
    if (!EnterLobby(rt_)) {
        return Stop(last ? 0 : 2);
    }
    match_ = MatchWatch{};
    EnterVisit(/*first=*/false, last);
    return Output();
}

}  // namespace sinkhole
