// The ends of a match: the first one wins, freezes the result, adds its experience to the
// profile and announces it (MatchEnded).
#include <cmath>

#include "core/game_manager.h"
#include "core/hole.h"
#include "core/match_awards.h"
#include "core/match_events.h"
#include "core/mode_rules.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/platform/device.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

using engine::Color;
using engine::Log;

// Tests the flags from the latest phase back to the earliest, because earlier flags stay raised:
// in an ended match _hasGameStarted is normally still true and would otherwise answer Playing.
MatchPhase GameManager::Phase() const {
    if (_endScreenShown) {
        return MatchPhase::EndScreenShown;
    }
    if (_hasGameEnded) {
        return MatchPhase::Ended;
    }
    if (_hasGameStarted) {
        return MatchPhase::Playing;
    }
    return _hasGameLoaded ? MatchPhase::Countdown : MatchPhase::Loading;
}

std::vector<Hole*> GameManager::RankedHoles() {
    std::vector<Hole*> holes;
    for (auto& h : Holes()) {
        // Holes() has just dropped the destroyed entries, so the pointers are not null. They are
        // plain pointers and should not be kept across frames.
        holes.push_back(h.Get());
    }
    return RankByPoints(std::move(holes));
}

// Fills in what the ends share; place and experience are left to the caller. Ranking and share are
// taken at the moment of the call.
MatchResult GameManager::NewResult(MatchEnd end) {
    MatchResult r;
    r.mode = HoleLobbyManager::Instance().CurrentGameMode();
    r.end = end;
    for (const Hole* h : RankedHoles()) {
        r.ranking.push_back({h->PlayerId(), h->PlayerName(), h->Points(), h->isLocalPlayer});
    }
    r.cleared = ClearedShare();
    return r;
}

void GameManager::CheckGameEnd() {
    Log::Info("CheckGameEnd");
    int alive = 0;
    for (const auto& h : _holes) {
        if (h && !h->IsDead()) {
            ++alive;
        }
    }
    // The end comes three seconds after the last rival falls. Several calls may schedule it more
    // than once, and the flag in EndGame makes the repeats harmless; an end with a result that
    // arrives within the delay takes precedence.
    if (alive <= 1) {
        Invoke("EndGame", 3.0f, [this] { EndGame(); });
    }
}

void GameManager::EndGame() {
    Log::Info("EndGame1");
    if (_hasGameEnded) {
        Log::Info("EndGame2");
        return;
    }
    Log::Info("EndGame3");
    // Sets the flag alone: no result and no event. EndGameBattleRoyale and EndGameSpeedRun then
    // return early, while EndGameTimeUp can still add its result.
    _hasGameEnded = true;
}

void GameManager::EndGameTimeUp(const Hole& player) {
    // Every hole reports the clock's end and the others mark the match ended first, so this end
    // is guarded by its result rather than by HasGameEnded.
    if (_result) {
        return;
    }
    _hasGameEnded = true;
    MatchResult r = NewResult(MatchEnd::TimeUp);
    r.place = PlaceIn(RankedHoles(), &player);
    // Without a place above 0 there is no best score and no experience, but the result is still
    // stored and announced.
    if (r.place > 0) {
        PlayerData& pd = PlayerData::Instance();
        if (ModeRules::For(r.mode).keepsBestPoints && player.Points() > pd.BestScoreTimer()) {
            pd.SetBestScoreTimer(player.Points());
        }
        r.xp = MatchAwards::TimeUp(r.place, player.Points(), player.KillCount());
        MatchAwards::AddToProfile(pd, r.xp);
    }
    // Stored before the event so that listeners can already read Result(). After the move r must
    // not be read, hence *_result below.
    _result = std::move(r);
    MatchEvents::Send(match_event::MatchEnded{*_result});
}

void GameManager::EndGameBattleRoyale(const std::string& killerName, Color killerColor,
                                      int position, bool draw) {
    Log::Info("EndGameBattleRoyale1");
    if (_hasGameEnded) {
        return;
    }
    Log::Info("EndGameBattleRoyale2");
    _hasGameEnded = true;
    MatchResult r = NewResult(MatchEnd::BattleRoyale);
    // The place comes from the caller and is not worked out from points, unlike in the other two
    // ends with a result.
    r.place = position;
    r.draw = draw;
    r.eatenBy = killerName;
    r.eatenByColor = killerColor;
    r.xp = MatchAwards::BattleRoyale(position);
    MatchAwards::AddToProfile(PlayerData::Instance(), r.xp);
    _result = std::move(r);
    MatchEvents::Send(match_event::MatchEnded{*_result});
    engine::Device::SendGameState(3);
    Log::Info("游戏结束");
}

void GameManager::ResetGameBattleRoyale() {
    Log::Info("reset player");
    // All three must go together: a flag left up would block the next end, and an old result would
    // block EndGameTimeUp. _hasGameStarted stays, so a running match reads as Playing again.
    _hasGameEnded = false;
    _endScreenShown = false;
    _result.reset();
}

void GameManager::EndGameSpeedRun() {
    Log::Info("EndGameSpeedRun");
    if (_hasGameEnded) {
        return;
    }
    _hasGameEnded = true;
    MatchResult r = NewResult(MatchEnd::SpeedRun);
    r.place = PlaceIn(RankedHoles(), CurrentHole());
    r.xp = MatchAwards::SpeedRun(r.cleared);
    PlayerData& pd = PlayerData::Instance();
    // A percentage cut down to two decimals: 0.87654 becomes 8765.4, then 8765, then 87.65.
    // Rounding down keeps 0.99999 at 99.99 instead of showing a full clearance.
    const float best = std::floor(r.cleared * 10000.0f) / 100.0f;
    if (best > pd.BestScoreSpeedRun()) {
        pd.SetBestScoreSpeedRun(best);
    }
    MatchAwards::AddToProfile(pd, r.xp);
    _result = std::move(r);
    MatchEvents::Send(match_event::MatchEnded{*_result});
}

}  // namespace sinkhole
