/*
 * On each frame of a running match, the bot steps toward its held target or, without one, takes a
 * nearby object for 5 to 10 seconds.
 */
#include "world/alternate_normal_bot_hole.h"

#include "world/falling_object.h"

namespace sinkhole {

void AlternateNormalBotHole::Update() {
    if (!RunningMatch() || !_hole) {
        return;
    }
    if (targetObject && targetObject->IsDestroyed()) {
        target.Reset();
    }
    if (engine::Transform* t = target.Get()) {
        MoveTowards(t->position());
        if (Expired(changeTargetTimer)) {
            target.Reset();
        }
        return;
    }
    TakeTarget(FindClosestTarget(), 5.0f, 10.0f);
}

}  // namespace sinkhole
