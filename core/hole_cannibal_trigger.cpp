/*
 * While a PipeCore collider stays in the trigger, finds the holes that own both sides and, once a
 * strictly smaller one fits, has SetEatenBy kill it before AddKill counts it; the dead check
 * refuses later contacts.
 */
#include "core/hole_cannibal_trigger.h"

#include "core/hole.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

namespace sinkhole {

void HoleCannibalTrigger::OnTriggerStay(engine::Collider& other) {
    if (!other.gameObject().CompareTag("PipeCore")) {
        return;
    }
    Hole* eater = gameObject().GetComponentInParent<Hole>(true);
    Hole* target = other.gameObject().GetComponentInParent<Hole>(true);
    if (!eater || !target || eater == target || eater->IsDead() || target->IsDead() ||
        target->Size() >= eater->Size()) {
        return;
    }
    engine::Transform* ec = eater->references.contentTransform.Get();
    engine::Transform* tc = target->references.contentTransform.Get();
    if (!ec || !tc) {
        return;
    }
    const float d =
        engine::Vector3::Distance(eater->transform().position(), target->transform().position());
    // Scales act as diameters: 6 against 2 gives 3 - 1, so the centres may lie at most 2 apart.
    if (d <= ec->localScale().x * 0.5f - tc->localScale().x * 0.5f) {
        target->SetEatenBy(*eater);
        eater->AddKill(1, *target);
    }
}

}  // namespace sinkhole
