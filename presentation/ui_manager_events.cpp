// How the display answers each of the match's events: one call (or a few, in the order the
// match has always made them) per event, at the moment the match sends it.
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/match_result.h"
#include "presentation/hole_crown.h"
#include "presentation/mode_readouts.h"
#include "presentation/ui_arrowhead.h"
#include "presentation/ui_manager.h"

namespace sinkhole {

namespace {
// The remaining seconds that get a banner of their own.
bool Announced(int sec) {
    // Zero is not among them: the end of the clock has its own message, which EndGame and
    // EndGameSpeedRun put up through TimeOut.
    return sec == 60 || sec == 30 || sec == 10 || (sec >= 1 && sec <= 5);
}
}  // namespace

// The event handlers below work through this, so the display lets go of _events when it is
// destroyed.
void UIManager::OnDestroy() {
    _events.Reset();
}

// Searches the pairs one by one by the hole's address. The result is null for a hole that never
// got an arrow and may be null for one whose arrow has gone, so callers test it.
UIArrowhead* UIManager::ArrowheadOf(const Hole& hole) const {
    for (const auto& [h, arrow] : _arrows) {
        if (h.Get() == &hole) {
            return arrow.Get();
        }
    }
    return nullptr;
}

// Sends the result to the end screen of its kind. The timed match passes only the experience for
// the placing, from which its bonus is worked out, while the other two pass the total they
// display.
void UIManager::OnMatchEnded(const MatchResult& r) {
    switch (r.end) {
        case MatchEnd::TimeUp:
            EndGame(r.xp.place);
            break;
        case MatchEnd::BattleRoyale:
            BattleRoyalEndGame(r.eatenBy, r.eatenByColor, r.xp.Total(), r.place, r.draw);
            break;
        case MatchEnd::SpeedRun:
            EndGameSpeedRun(r.cleared, r.xp.Total());
            break;
    }
}

// Runs synchronously, so everything a handler changes is in place when the call returns.
// References carried by an event, such as its hole, are used during the call and not kept as
// references to the event itself.
void UIManager::OnMatchEvent(const MatchEvent& event) {
    namespace ev = match_event;
    // The visitor picks the handler whose parameter is the event's exact type, and the generic one
    // at the end takes whatever is left. A new kind of event therefore compiles without a handler
    // and is quietly ignored here until one is added.
    std::visit(MatchEventVisitor{
                   [this](const ev::MatchOpened&) { InitGame(); },
                   [this](const ev::LoadingTip& e) { SetTips(e.tip); },
                   [this](const ev::LoadingProgress& e) { UpdateLoading(e.share); },
                   [this](const ev::CountdownStarted&) { PlayCountdown(); },
                   [this](const ev::MatchStarted&) {
                       // The points are brought up to date first, because StartGame makes the
                       // in-match display visible.
                       UpdatePoints();
                       StartGame();
                   },
                   [this](const ev::HolesLeft& e) { SetRemainingHoles(e.count); },
                   [this](const ev::ClearedShare& e) { SetSpeedRunProgress(e.share); },
                   [this](const ev::MatchEnded& e) { OnMatchEnded(e.result); },
                   [this](const ev::PointsChanged&) { UpdatePoints(); },
                   [this](const ev::HoleJoined& e) {
                       // The bar takes the player's colour once the player's hole has it.
                       const ModeReadouts* own = ModeReadouts::Current();
                       if (own && own->clearance && e.hole.isLocalPlayer) {
                           InitializeSpeedRunUI();
                       }
                       if (UIArrowhead* arrow = AddArrowhead()) {
                           // This pair is what ArrowheadOf searches, so events about a hole move,
                           // hide or show an arrow only after the hole has joined.
                           _arrows.emplace_back(&e.hole, arrow);
                           arrow->SetPlayerName(e.hole.PlayerName());
                           arrow->SetColor(e.hole.HoleShadowColor);
                       }
                   },
                   [this](const ev::KillCountSet& e) { SetKills(e.kills); },
                   [](const ev::HoleStarted& e) { HoleCrown::Spin(e.hole); },
                   [this](const ev::PlayerScored& e) { AddPoints(e.points); },
                   [this](const ev::LevelUp& e) { LevelUp(e.hole.HoleShadowColor, e.maximum); },
                   [](const ev::HoleResized& e) { HoleCrown::FitToLevel(e.hole); },
                   [this](const ev::HoleAt& e) {
                       if (UIArrowhead* arrow = ArrowheadOf(e.hole)) {
                           arrow->SetWorldPosition(e.hole.transform().position());
                       }
                   },
                   [this](const ev::HoleDied& e) {
                       if (UIArrowhead* arrow = ArrowheadOf(e.hole)) {
                           // The arrow is hidden but its pair stays in _arrows, so the same arrow,
                           // with its name and colour, comes back when the hole respawns.
                           arrow->Hide();
                       }
                   },
                   [this](const ev::PlayerEaten& e) {
                       // The killer's name is written before the respawn panel opens, so the panel
                       // does not appear with the previous killer on it.
                       SetEatenBy(e.killerName, e.killerColor);
                       ToggleRespawnUI(true);
                   },
                   [this](const ev::HoleRespawned& e) {
                       if (UIArrowhead* arrow = ArrowheadOf(e.hole)) {
                           arrow->Show();
                       }
                   },
                   [this](const ev::PlayerAlive&) { ToggleRespawnUI(false); },
                   [this](const ev::PlayerKilled& e) {
                       // The event carries the full count, so the counter is set rather than
                       // raised by one; AddKill then reports this single victim and its points.
                       SetKills(e.kills);
                       AddKill(e.victimColor, e.points);
                   },
                   [this](const ev::ClockTick& e) {
                       // The clock changes on each tick and the banner only on announced seconds:
                       // 45 touches the clock alone, 30 touches both.
                       SetRemainingTime(e.secondsLeft);
                       if (Announced(e.secondsLeft)) {
                           ShowRemainingTime(e.secondsLeft);
                       }
                   },
                   [](const auto&) {},
               },
               event);
}

}  // namespace sinkhole
