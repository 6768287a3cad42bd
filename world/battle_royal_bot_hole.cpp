/*
 * Drives a bot frame by frame in order of priority: a hunted hole, then a held object, and a new
 * choice only when it has neither. Dropping a goal through its timer or arrival ends that frame's
 * work, so the next choice waits for a later frame. One choice can start a hunt and also take an
 * object; the hunt then goes first and the object remains to fall back on. Hunt and
 * ReleaseTargetHole together keep the shared player count balanced.
 */
#include "world/battle_royal_bot_hole.h"

#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "world/falling_object.h"

namespace sinkhole {

using engine::Random;
using engine::mathf::LerpUnclamped;

namespace {
// Squared distance under which a bot counts as standing on its goal.
constexpr float kArrivedSqr = 1e-10f;
}  // namespace

void BattleRoyalBotHole::Update() {
    if (!RunningMatch() || !_hole) {
        return;
    }
    if (_hole->IsDead()) {
        ReleaseTargetHole();
    }
    if (targetObject && targetObject->IsDestroyed()) {
        target.Reset();
    }
    if (Hole* prey = targetHole.Get()) {
        // Prey that has died or grown to the bot's own size is dropped without a step. Otherwise
        // the step comes first, so arrival is measured from the new position.
        if (!prey->IsDead() && prey->Size() < _hole->Size()) {
            MoveTowards(prey->transform().position());
            if (!Expired(changeTargetTimer) && !Arrived(prey->transform().position())) {
                return;
            }
        }
        ReleaseTargetHole();
        return;
    }
    if (engine::Transform* t = target.Get()) {
        MoveTowards(t->position());
        if (!Expired(changeTargetTimer) && !Arrived(t->position())) {
            return;
        }
        target.Reset();
        return;
    }
    SetTargetHole();
    // Only a bot's very first choice may send it across the map.
    engine::Transform* found = nullptr;
    float span = 0.0f;
    if (_firstTarget && Random::Range(0.0f, 1.0f) < 0.5f) {
        found = FindFurthestTarget();
        span = Random::Range(10.0f, 15.0f);
    } else {
        found = FindClosestTarget();
        span = Random::Range(5.0f, 10.0f);
    }
    if (found) {
        // This also replaces the timer of a hunt that SetTargetHole has just begun.
        targetObject.Reset(ObjectOf(found));
        target.Reset(found);
        changeTargetTimer = Now() + span;
    }
    // Cleared even when the search found nothing, so an empty first search uses up the chance of a
    // far goal.
    _firstTarget = false;
}

void BattleRoyalBotHole::OnDestroy() {
    ReleaseTargetHole();
}

bool BattleRoyalBotHole::Arrived(engine::Vector3 goal) const {
    return SqrDistanceTo(goal) < kArrivedSqr;
}

// Call only after ReleaseTargetHole: the count is raised without checking whether this bot already
// holds a share. A null hole leaves the bot without prey.
void BattleRoyalBotHole::Hunt(Hole* h) {
    targetHole.Reset(h);
    GameManager* gm = GameManager::Instance();
    if (h && gm && h == gm->CurrentHole()) {
        ++nbTargetPlayer;
        _countedOnPlayer = true;
    }
}

void BattleRoyalBotHole::ReleaseTargetHole() {
    if (_countedOnPlayer) {
        --nbTargetPlayer;
        _countedOnPlayer = false;
    }
    targetHole.Reset();
}

void BattleRoyalBotHole::SetTargetHole() {
    ReleaseTargetHole();
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    const float a = gm->GetAggressivityRatio();
    const float now = Now();
    // Every other idle moment only arms the timer, so hunts come in spaced bursts.
    if (agressiveTimer == 0.0f) {
        agressiveTimer = now + Random::Range(2.5f, 10.0f);
        return;
    }
    // Zero means unarmed; any other value is the time before which no hunt may start.
    if (agressiveTimer - now > 0.0f) {
        return;
    }
    agressiveTimer = 0.0f;
    const float p = Random::Range(0.0f, 1.0f);
    // The reach is a squared distance: at a ratio of 0.5 it is drawn between 10100 and 2500250,
    // roughly 100 to 1581 units.
    const float reach =
        Random::Range(LerpUnclamped(200.0f, 20000.0f, a), LerpUnclamped(500.0f, 5000000.0f, a));
    Hunt(FindClosestHole(p > a, reach));
    if (_countedOnPlayer) {
        changeTargetTimer = now + LerpUnclamped(5.0f, 30.0f, a);
    } else {
        changeTargetTimer = now + Random::Range(3.0f, 8.0f);
    }
}

Hole* BattleRoyalBotHole::FindClosestHole(bool targetPlayersPriorty, float distanceMax) {
    GameManager* gm = GameManager::Instance();
    Hole* self = _hole.Get();
    if (!gm || !self) {
        return nullptr;
    }
    const bool prefer = targetPlayersPriorty && nbTargetPlayer < 2;
    Hole* best = nullptr;
    float bestSqr = 0.0f;
    for (const auto& ref : gm->Holes()) {
        Hole* h = ref.Get();
        if (!h || h == self || h->Size() >= self->Size() || h->IsDead()) {
            continue;
        }
        const float d = SqrDistanceTo(h->transform().position());
        if (distanceMax > 0.0f && d > distanceMax) {
            continue;
        }
        // List order matters when the player is preferred: a bot's hole at squared distance 36
        // listed before the player's at 64 keeps the player from becoming the best.
        if (!best || d < bestSqr) {
            best = h;
            bestSqr = d;
            if (prefer && !h->IsBot) {
                return h;
            }
        }
    }
    return best;
}

}  // namespace sinkhole
