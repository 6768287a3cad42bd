/*
 * Moves tagged colliders between two layers as they enter and leave a trigger, and switches the
 * owning FallingObject's fallable flag to match. Enter and stay share one size check, while exit
 * undoes the capture without checking size.
 */
#include "core/change_object_layer.h"

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "world/falling_object.h"

namespace sinkhole {

void ChangeObjectLayer::TryCapture(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (!go.CompareTag(TargetTag)) {
        return;
    }
    FallingObject* fo = go.GetComponentInParent<FallingObject>(true);
    // An equal size is enough: level 3 takes an object that requires 3. Without a FallingObject
    // the layer stays unchanged.
    if (fo && CurrentSize >= fo->SizeRequired()) {
        fo->SetFallable(true);
        go.SetLayer(LayerOnEnter);
    }
}

void ChangeObjectLayer::OnTriggerEnter(engine::Collider& other) {
    TryCapture(other);
}

void ChangeObjectLayer::OnTriggerStay(engine::Collider& other) {
    // Taken as soon as the hole has grown enough, without leaving and re-entering.
    if (other.gameObject().layer() != LayerOnEnter) {
        TryCapture(other);
    }
}

void ChangeObjectLayer::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (!go.CompareTag(TargetTag)) {
        return;
    }
    if (FallingObject* fo = go.GetComponentInParent<FallingObject>(true)) {
        fo->SetFallable(false);
    }
    go.SetLayer(LayerOnExit);
}

}  // namespace sinkhole
