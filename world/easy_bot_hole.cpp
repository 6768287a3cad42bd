#include "world/easy_bot_hole.h"

#include "core/hole.h"
#include "engine/math/random.h"
#include "world/falling_object.h"

namespace sinkhole {

void EasyBotHole::Update() {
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
        // The flight keeps the pursued object, so its swallowing by anyone ends the flight too.
        PursueTarget(runAway, {5.0f, 10.0f, false});
        return;
    }
    if (engine::Random::value() < 0.5f) {
        TakeTarget(FindClosestTarget(), 5.0f, 10.0f);
    } else {
        TakeTarget(FindFurthestTarget(), 10.0f, 15.0f);
    }
}

}  // namespace sinkhole
