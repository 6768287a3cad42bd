// Death, respawn and kills of a hole: being eaten, the kill count, the death presentation, the
// five-second respawn countdown, the battle-royale elimination and the largest-size draw.
#include <algorithm>
#include <cmath>

#include "core/current_mode_rules.h"
#include "core/formulas.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/hole_tweens.h"
#include "core/match_events.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

using engine::Color;

namespace {
// Both the length of the countdown and the divisor of the ring's fill, so the ring stays in step
// if it is changed.
constexpr float kRespawnSeconds = 5.0f;
// Tells whether being eaten removes a hole for good. The rules are asked on each call, so the
// answer follows the current mode.
bool EatenIsOut() {
    return CurrentModeRules().death == DeathRule::Out;
}
}  // namespace

void Hole::SetEatenBy(Hole& other) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->HasGameStarted()) {
        return;
    }
    // Set here and again in CmdSetDie, which can also be reached on its own through CallCmdSetDie
    // and the dispatcher.
    _isDead = true;
    ++_timesEaten;
    CmdSetDie(other._playerName, other.HoleColor);
    // The eater earns the same amount as points and as experience, worked out from the victim's
    // size. Dying does not reset _size, so a hole keeps its level through a respawn.
    const int g = Formulas::GetXpByEatingPlayer(_size);
    other.CmdAddPoints(g);
    other.CmdAddXp(g);
}

void Hole::AddKill(int k, Hole& target) {
    GameManager* gm = GameManager::Instance();
    if (!isLocalPlayer || !gm || !gm->HasGameStarted()) {
        return;
    }
    // Kills are counted only for the player's own hole, and the event carries the new total, not
    // k: 2 kills plus 1 sends 3.
    _killCount += k;
    MatchEvents::Send(match_event::PlayerKilled{_killCount, target.HoleShadowColor,
                                                Formulas::GetXpByEatingPlayer(target._size)});
}

void Hole::CmdSetDie(const std::string& killerName, Color killerColor) {
    _isDead = true;
    // Listeners hear of the death while the hole is still in the manager's list and before RpcDie
    // switches its colliders off.
    MatchEvents::Send(match_event::HoleDied{*this});
    RpcDie(killerName, killerColor);
    if (!EatenIsOut()) {
        // Shows the full countdown at once; RespawnRoutine then updates it each frame.
        RpcUpdateDeathTimer(kRespawnSeconds);
        StartCoroutine(RespawnRoutine());
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    auto& holes = gm->Holes();
    // A hole that is no longer listed stops here, so a repeated death neither changes the
    // remaining count nor ends the match again.
    auto it = std::find_if(holes.begin(), holes.end(), [this](const auto& h) { return h == this; });
    if (it == holes.end()) {
        return;
    }
    holes.erase(it);
    gm->SetRemainingHoles();
    // The count is read after the removal: with two holes left, the death of a bot leaves one and
    // ends the match with place 1. The player's own death has already ended it in RpcDie.
    if (gm->Holes().size() == 1 && !isLocalPlayer) {
        gm->EndGameBattleRoyale("", Color::White(), 1, false);
    } else {
        // The removed hole may have been the last one below the top size, so the largest-size end
        // is tested again.
        CheckBattleRoyaleMaxSize();
    }
}

void Hole::RpcDie(const std::string& killerName, Color killerColor) {
    if (isLocalPlayer) {
        if (engine::Transform* content = references.contentTransform.Get()) {
            // The player's hole shrinks only its content, while other holes shrink their whole
            // transform. RpcRespawn must scale the same one back.
            HoleTweens::ScaleTo(*content, {0, 1, 0}, 0.2f, HoleTweens::Curve::Linear);
        }
        GameManager* gm = GameManager::Instance();
        if (EatenIsOut()) {
            // The player is removed from the list only after this, so the place counts them.
            if (gm) {
                gm->EndGameBattleRoyale(killerName, killerColor,
                                        static_cast<int>(gm->Holes().size()), false);
            }
        } else {
            if (engine::Transform* disc = references.deathTimerTransform.Get()) {
                disc->gameObject().SetActive(true);
            }
            MatchEvents::Send(match_event::PlayerEaten{killerName, killerColor});
        }
    } else {
        HoleTweens::ScaleTo(transform(), {0, 1, 0}, 0.2f, HoleTweens::Curve::Linear);
    }
    for (auto& c : _allColliders) {
        // Switches off the colliders' objects, not just the colliders; RpcRespawn turns the same
        // list on again.
        if (c) {
            c->gameObject().SetActive(false);
        }
    }
}

void Hole::RpcUpdateDeathTimer(float timer) {
    if (auto* ring = references.deathTimerImage.Get()) {
        // The ring fills as time runs out, while the text counts whole seconds from above: 2.5
        // seconds left gives a fill of 0.5 and the text 3.
        ring->fillAmount = 1.0f - timer / kRespawnSeconds;
    }
    if (auto* text = references.deathTimerText.Get()) {
        text->text = std::to_string(static_cast<int>(std::floor(timer)) + 1);
    }
}

engine::Routine Hole::RespawnRoutine() {
    float left = kRespawnSeconds;
    for (;;) {
        GameManager* gm = GameManager::Instance();
        // Tested before the time left, so a match that ends in the same frame as the countdown
        // still keeps the hole dead.
        if (gm && gm->HasGameEnded()) {
            co_return;  // the end of the match freezes every death
        }
        if (left <= 0.0f) {
            break;
        }
        left -= engine::Time::deltaTime();
        // The last step usually overshoots, for example to -0.01; clamping to 0 keeps the fill at
        // 1 and the text at 1.
        RpcUpdateDeathTimer(std::max(left, 0.0f));
        co_await engine::NextFrame{};
    }
    // Sent before the flag is cleared, so listeners still see IsDead() as true and the colliders
    // off.
    MatchEvents::Send(match_event::HoleRespawned{*this});
    _isDead = false;
    RpcRespawn();
}

void Hole::RpcRespawn() {
    for (auto& c : _allColliders) {
        if (c) {
            c->gameObject().SetActive(true);
        }
    }
    if (isLocalPlayer) {
        if (engine::Transform* content = references.contentTransform.Get()) {
            HoleTweens::ScaleTo(*content, engine::Vector3::One(), 0.2f, HoleTweens::Curve::Linear);
        }
        if (engine::Transform* disc = references.deathTimerTransform.Get()) {
            disc->gameObject().SetActive(false);
        }
        MatchEvents::Send(match_event::PlayerAlive{});
    } else {
        HoleTweens::ScaleTo(transform(), engine::Vector3::One(), 0.2f, HoleTweens::Curve::Linear);
    }
    // Applies the level the hole died with once more, after its objects are back on.
    OnSizeChangeHandler(_size);
}

void Hole::CheckBattleRoyaleMaxSize() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !CurrentModeRules().allAtLargestSizeEnds) {
        return;
    }
    for (auto& h : gm->Holes()) {
        // One hole below 20 keeps the match going; empty entries do not hold it back. Dead or
        // alive makes no difference here, only the size counts.
        if (h && h->_size < 20) {
            return;
        }
    }
    gm->EndGameBattleRoyale("", Color::White(), 1, true);
}

}  // namespace sinkhole
