#include "world/check_for_collisions.h"

#include "engine/object/transform.h"
#include "engine/runtime.h"

namespace sinkhole {

void CheckForCollisions::Begin(PositionCheck* check) {
    managerPositionChecks = check;
    transform().SetPositionAndRotation(check->randomPosition, check->normalizedRotation);
}

int CheckForCollisions::StepsToWait() {
    // Physics-step waiters resume just before the step. Moved there, the probe is seen by the
    // step that follows at once; moved anywhere else, by the next one, whose overlaps are
    // known a resumption later.
    return engine::Runtime::Get().clock().inFixedStep ? 1 : 2;
}

engine::Routine CheckForCollisions::IsColliding(PositionCheck* check) {
    Begin(check);
    for (int i = StepsToWait(); i > 0; --i) {
        co_await engine::NextPhysicsStep{};
    }
    End();
}

void CheckForCollisions::OnTriggerEnter(engine::Collider& /*other*/) {
    if (managerPositionChecks) {
        managerPositionChecks->ObjectIsColliding();
    }
}

// An overlap that began at the previous candidate and goes on at this one is reported as a
// stay, not an entry; it blocks this candidate just the same.
void CheckForCollisions::OnTriggerStay(engine::Collider& other) {
    OnTriggerEnter(other);
}

}  // namespace sinkhole
