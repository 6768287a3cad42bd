#include "core/change_object_layer.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "world/falling_object.h"

namespace sinkhole {

namespace {

// Fastest a captured body may rise (m/s): the opening's rim is swept along with the hole, as
// fast as a grown hole drives, and would throw what hangs over the edge into the sky.
constexpr float kMaxRise = 3.0f;
// Fastest a body let go by the capture may move along the ground (m/s). The pipe of a grown hole,
// swept along at up to 20 m/s, knocks what it holds at up to twice that; a tower let go at such
// a speed ploughs through the props around it and throws them into the sky.
constexpr float kMaxSweep = 4.0f;
// Deeper in the ground than this, a released collider is lifted out (world units).
constexpr float kSunkTolerance = 0.02f;

// A collider let go while partly sunk into the ground would be inside the ground box once it
// collides with it again, and the solver would throw its body out at any speed. The body is
// put back on top instead, where it stood before it sank, with its fall stopped: a body let
// go below the ground (swallowed through the pipe) or over nothing falls on as before.
void LiftOutOfGround(engine::Collider& c, float surfaceY) {
    engine::Rigidbody* rb = c.attachedRigidbody();
    if (!rb || rb->isKinematic) {
        return;
    }
    const engine::Bounds box = c.bounds();
    if (box.min().y >= surfaceY - kSunkTolerance) {
        return;
    }
    const engine::Vector3 above{box.center().x, surfaceY + 1.0f, box.center().z};
    engine::RaycastHit ground;
    if (!engine::Physics::Raycast(above, {0, -1, 0}, ground, 2.0f,
                                  engine::LayerMask::GetMask({"Ground"})) ||
        !ground.collider) {
        return;
    }
    const float top = ground.point.y;
    const float bottom = ground.collider->bounds().min().y;
    if (box.min().y >= top - kSunkTolerance || box.max().y <= bottom) {
        return;
    }
    engine::Transform& t = rb->transform();
    t.SetPosition(t.position() + engine::Vector3{0, top - box.min().y, 0});
    engine::Vector3 v = rb->velocity();
    v.y = 0.0f;
    rb->SetVelocity(v);
}

// The speed the pipe gave a body is not taken out of the hole: it leaves rising no faster than
// a captured body may (the last step of a capture reports an exit, not a stay, and was not
// capped), and sliding slowly.
void LimitReleaseSpeed(engine::Collider& c) {
    engine::Rigidbody* rb = c.attachedRigidbody();
    if (!rb || rb->isKinematic) {
        return;
    }
    engine::Vector3 v = rb->velocity();
    const engine::Vector3 flat{v.x, 0.0f, v.z};
    const float sweep = flat.Magnitude();
    const float scale = sweep > kMaxSweep ? kMaxSweep / sweep : 1.0f;
    const engine::Vector3 capped{v.x * scale, std::min(v.y, kMaxRise), v.z * scale};
    if (capped.x != v.x || capped.y != v.y || capped.z != v.z) {
        rb->SetVelocity(capped);
    }
}

}  // namespace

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

void ChangeObjectLayer::CapRise(engine::Collider& other) const {
    if (other.gameObject().layer() != LayerOnEnter) {
        return;
    }
    if (engine::Rigidbody* rb = other.attachedRigidbody(); rb && !rb->isKinematic) {
        engine::Vector3 v = rb->velocity();
        if (v.y > kMaxRise) {
            v.y = kMaxRise;
            rb->SetVelocity(v);
        }
    }
}

void ChangeObjectLayer::OnTriggerEnter(engine::Collider& other) {
    TryCapture(other);
    CapRise(other);
}

void ChangeObjectLayer::OnTriggerStay(engine::Collider& other) {
    // Taken as soon as the hole has grown enough, without leaving and re-entering.
    if (other.gameObject().layer() != LayerOnEnter) {
        TryCapture(other);
    }
    CapRise(other);
}

void ChangeObjectLayer::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (!go.CompareTag(TargetTag)) {
        return;
    }
    if (FallingObject* fo = go.GetComponentInParent<FallingObject>(true)) {
        fo->SetFallable(false);
    }
    if (go.layer() == LayerOnEnter) {
        LimitReleaseSpeed(other);
    }
    LiftOutOfGround(other, transform().position().y);
    go.SetLayer(LayerOnExit);
}

}  // namespace sinkhole
