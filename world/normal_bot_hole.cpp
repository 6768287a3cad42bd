/*
 * Each frame takes the first action that applies: idle outside a running match, roam while dead,
 * pursue a held target, otherwise choose a new one.
 */
#include "world/normal_bot_hole.h"

#include "core/hole.h"
#include "engine/math/random.h"
#include "engine/runtime.h"
#include "world/falling_object.h"

namespace sinkhole {

NormalBotHole::NormalBotHole()
    : isOverAgressive(engine::Runtime::Current() && engine::Random::value() < 0.3f) {}

void NormalBotHole::Update() {
    if (!RunningMatch() || !_hole) {
        return;
    }
    if (_hole->IsDead()) {
        GoToFurthestTarget();
        return;
    }
    if (targetObject && targetObject->IsDestroyed()) {
        target.Reset();
    }
    if (target) {
        PursueTarget(runAway, {2.0f, 5.0f, true});
        return;
    }
    // The flag short-circuits the draw, so an over-aggressive bot never looks for the furthest
    // target here.
    engine::Transform* t = (isOverAgressive || engine::Random::value() < 0.5f)
                               ? FindClosestTarget()
                               : FindFurthestTarget();
    TakeTarget(t, 5.0f, 10.0f);
}

}  // namespace sinkhole
