/*
 * Waits for the match to start and then runs the one clock that the current mode's rules name. The
 * timed clock counts seconds down through the player's hole and finally tells every hole that the
 * match is over. The other two end a run through the game manager or ask it at intervals whether
 * the match is decided. Each clock fetches the manager anew after a wait and stops quietly once it
 * is gone or the match has ended.
 */
#include "core/match_clock.h"

#include "core/current_mode_rules.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/time/time.h"

namespace sinkhole {

void MatchClock::Update() {
    GameManager* gm = GameManager::Instance();
    // _running is set once and not cleared here, so later frames cannot start a second clock
    // beside the first.
    if (_running || !gm || !gm->HasGameStarted()) {
        return;
    }
    _running = true;
    switch (CurrentModeRules().clock) {
        case ModeClock::TimeUp:
            StartCoroutine(TimerClock());
            break;
        case ModeClock::ClearedOrTimeUp:
            StartCoroutine(SpeedRunClock());
            break;
        case ModeClock::LastHoleStanding:
            StartCoroutine(BattleRoyaleClock());
            break;
        case ModeClock::None:
            break;
    }
}

engine::Routine MatchClock::TimerClock() {
    // Zero is a tick too: with timerSeconds at 3, the ticks are 3, 2, 1, 0 over three seconds, and
    // the end follows the last one without a further wait.
    for (int sec = timerSeconds; sec >= 0; --sec) {
        GameManager* gm = GameManager::Instance();
        if (!gm || gm->HasGameEnded()) {
            co_return;
        }
        if (Hole* player = gm->CurrentHole()) {
            player->CallRpcRemainingTime(sec);
            player->RpcRemainingTime(sec);
        }
        if (sec > 0) {
            co_await engine::WaitForSeconds{1.0f};
        }
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        co_return;
    }
    // A copy: the end may change the list.
    auto holes = gm->Holes();
    for (auto& h : holes) {
        // References whose hole is gone are skipped. The player's own hole triggers the match
        // result; the others only mark the match ended.
        if (Hole* hole = h.Get()) {
            hole->CallRpcGameEnd();
            hole->RpcGameEnd();
        }
    }
}

engine::Routine MatchClock::SpeedRunClock() {
    // Checked each frame so that a cleared map ends the run at once.
    const float end = engine::Time::time() + static_cast<float>(speedRunSeconds);
    for (;;) {
        GameManager* gm = GameManager::Instance();
        if (!gm || gm->HasGameEnded()) {
            co_return;
        }
        // The maximum must be above zero, or a map without points would count as cleared in the
        // first frame.
        const bool cleared = gm->NbPointsInMapMax() > 0.0f && gm->NbPointsInMapCurrent() <= 0.0f;
        if (cleared || engine::Time::time() >= end) {
            gm->EndGameSpeedRun();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine MatchClock::BattleRoyaleClock() {
    for (;;) {
        // Waiting comes first, so the first check falls a second after the start, and an end
        // reached during the wait is noticed before CheckGameEnd is called.
        co_await engine::WaitForSeconds{1.0f};
        GameManager* gm = GameManager::Instance();
        if (!gm || gm->HasGameEnded()) {
            co_return;
        }
        gm->CheckGameEnd();
    }
}

}  // namespace sinkhole
