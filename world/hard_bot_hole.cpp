/*
 * Each Update takes the first case that fits: roam while dead, hunt targetHole, pursue target, or
 * choose anew when both are empty. Two deadlines steer this: changeTargetTimer ends a hunt, and
 * agressiveTimer holds back the next one. Prey outranks an object, so ChooseWhenIdle drops the
 * prey when it prefers an object.
 */
#include "world/hard_bot_hole.h"

#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/math/random.h"
#include "engine/runtime.h"
#include "world/falling_object.h"

namespace sinkhole {

using engine::Random;

// The random draw is made only when a runtime exists; then about one bot in five is
// over-aggressive.
HardBotHole::HardBotHole()
    : isOverAgressive(engine::Runtime::Current() && Random::value() < 0.2f) {}

void HardBotHole::Update() {
    if (!RunningMatch() || !_hole) {
        return;
    }
    if (targetObject && targetObject->IsDestroyed()) {
        target.Reset();
    }
    if (_hole->IsDead()) {
        GoToFurthestTarget();
        return;
    }
    if (Hole* prey = targetHole.Get()) {
        Hunt(*prey);
        return;
    }
    if (target) {
        PursueTarget(runAway, {2.0f, 5.0f, false});
        return;
    }
    ChooseWhenIdle();
}

void HardBotHole::Hunt(Hole& prey) {
    // Size is compared on every update, so prey that grows to the bot's own size ends the hunt: a
    // bot of size 3 chases size 2 but not 3.
    if (!prey.IsDead() && prey.Size() < _hole->Size()) {
        MoveTowards(prey.transform().position());
        if (!Expired(changeTargetTimer)) {
            return;
        }
        // The player gets a longer rest between hunts than a bot does.
        const bool player = &prey == GameManager::Instance()->CurrentHole();
        agressiveTimer = Now() + (player ? Random::Range(10.0f, 15.0f) : Random::Range(3.0f, 5.0f));
        targetHole.Reset();
        return;
    }
    const bool died = prey.IsDead();
    targetHole.Reset();
    // The prey died or is no longer smaller. A death gives the shorter rest.
    agressiveTimer = Now() + (died ? Random::Range(2.0f, 5.0f) : Random::Range(3.0f, 10.0f));
}

void HardBotHole::ChooseWhenIdle() {
    if (Expired(agressiveTimer)) {
        targetHole.Reset(FindClosestHole());
    }
    if (Hole* prey = targetHole.Get()) {
        // A nearer object beats a bot, never the player.
        if (prey != GameManager::Instance()->CurrentHole()) {
            engine::Transform* t = FindClosestTarget();
            if (t && SqrDistanceTo(t->position()) < SqrDistanceTo(prey->transform().position())) {
                targetHole.Reset();
                targetObject.Reset(ObjectOf(t));
                target.Reset(t);
            }
        }
        changeTargetTimer = Now() + Random::Range(5.0f, 10.0f);
        return;
    }
    // An over-aggressive bot takes the closest object every time. Another bot does so on a draw of
    // 0.65, but goes for the furthest on 0.8.
    if (isOverAgressive || Random::value() < 0.7f) {
        TakeTarget(FindClosestTarget(), 5.0f, 10.0f);
    } else {
        TakeTarget(FindFurthestTarget(), 3.0f, 6.0f);
    }
}

Hole* HardBotHole::FindClosestHole() {
    GameManager* gm = GameManager::Instance();
    Hole* self = _hole.Get();
    if (!gm || !self) {
        return nullptr;
    }
    Hole* best = nullptr;
    float bestSqr = 0.0f;
    for (const auto& ref : gm->Holes()) {
        Hole* h = ref.Get();
        if (!h || h == self || h->Size() >= self->Size() || h->IsDead()) {
            continue;
        }
        const float d = SqrDistanceTo(h->transform().position());
        // The first candidate is taken whatever its distance, since bestSqr starts at 0; on a tie
        // the earlier hole stays.
        if (!best || d < bestSqr) {
            best = h;
            bestSqr = d;
        }
    }
    return best;
}

}  // namespace sinkhole
