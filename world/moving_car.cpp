/*
 * Switches a car between two states: driven by its spline follower, with a kinematic body and
 * trigger colliders, or loose, with no path, a dynamic body and solid colliders. ResetObject sets
 * up the driven state and subscribes to the FallingObject, whose SetFallable then flips the state
 * through OnFallableStateChange. The path and sideways offset are remembered so that the car can
 * take them up again.
 */
#include "world/moving_car.h"

#include "engine/log/logger.h"
#include "engine/motion/spline_follower.h"
#include "engine/motion/spline_path.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"
#include "world/falling_object.h"
#include "world/mover_body.h"

namespace sinkhole {

namespace {

// Marks this car's listeners on a swallowable body so that one can be taken off again.
constexpr const char* kListenerTag = "MovingCar";

}  // namespace

void MovingCar::SetSkinIndex(int skin) {
    for (auto& s : references.skins) {
        if (s) {
            s->SetActive(false);
        }
    }
    // A bad index or an empty slot leaves every skin hidden, and _objectTransform keeps the body
    // it had before.
    if (skin < 0 || skin >= static_cast<int>(references.skins.size()) || !references.skins[skin]) {
        return;
    }
    engine::GameObject* shown = references.skins[skin].Get();
    shown->SetActive(true);
    _objectTransform.Reset(shown);
    shown->transform().SetLocalPosition({});
    shown->transform().SetLocalRotation(engine::Quaternion::Identity());
}

void MovingCar::SetXOffset(float x) {
    _xOffset = x;
    if (engine::GameObject* body = _objectTransform.Get()) {
        body->transform().SetLocalPosition({x, 0, 0});
    }
}

void MovingCar::SetSpeed(float speed) {
    if (engine::SplineFollower* f = references.splineController.Get()) {
        f->SetSpeed(speed);
    }
}

void MovingCar::SetSpline(engine::SplinePath* path) {
    // Kept here as well as in the follower, because a fall clears the follower's path and the
    // return needs it back.
    _spline.Reset(path);
    if (engine::SplineFollower* f = references.splineController.Get()) {
        f->SetSpline(path);
    }
}

void MovingCar::Cache() {
    _fallingObject.Reset(gameObject().GetComponentInChildren<FallingObject>());
    _rigidBody.Reset(gameObject().GetComponentInChildren<engine::Rigidbody>());
    _colliders.clear();
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>()) {
        _colliders.emplace_back(c);
    }
}

// Stops and recentres the body but, unlike ResetObject, leaves its kinematic flag, its triggers
// and the subscription alone.
void MovingCar::ResObj() {
    Cache();
    if (engine::Rigidbody* rb = _rigidBody.Get()) {
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
        rb->transform().SetLocalPosition({});
        rb->transform().SetLocalRotation(engine::Quaternion::Identity());
    }
}

void MovingCar::SetTriggers(bool triggers) {
    for (auto& c : _colliders) {
        if (c) {
            c->isTrigger = triggers;
        }
    }
}

void MovingCar::ResetObject() {
    Cache();
    if (FallingObject* fo = _fallingObject.Get()) {
        // The listener holds a reference that can go empty instead of a bare pointer, so a call
        // after the car is gone does nothing.
        engine::ObjectRef<MovingCar> self(this);
        fo->AddFallableListener(kListenerTag, [self](bool s) {
            if (MovingCar* car = self.Get()) {
                car->OnFallableStateChange(s);
            }
        });
        ++_subscriptions;
        fo->SetCanRespawn(false);
    }
    if (!_rigidBody) {
        engine::Runtime::Get().log().Write("KON");
    }
    if (engine::Rigidbody* rb = _rigidBody.Get()) {
        RestMoverBody(*rb);
    }
    SetTriggers(true);
    if (FallingObject* fo = _fallingObject.Get()) {
        fo->SetFallable(false);
    }
    // Needed when there is no FallingObject whose listener would bring the flag down.
    _canFall = false;
}

void MovingCar::OnFallableStateChange(bool state) {
    if (state == _canFall) {
        return;
    }
    _canFall = state;
    engine::SplineFollower* follower = references.splineController.Get();
    engine::Rigidbody* rb = _rigidBody.Get();
    if (state) {
        if (follower) {
            // The follower lets go before physics takes over; otherwise both would move the car.
            follower->SetSpline(nullptr);
        }
        if (rb) {
            rb->isKinematic = false;
        }
        SetTriggers(false);
        return;
    }
    engine::GameObject* body = _objectTransform.Get();
    // A body this deep is not pulled back: at a world height of -0.3 the car returns to its path,
    // at -0.5 or lower it stays loose and keeps falling, although _canFall is already false.
    if (!body || body->transform().position().y <= -0.5f) {
        return;
    }
    if (follower) {
        follower->SetSpline(_spline.Get());
    }
    if (rb) {
        rb->isKinematic = true;
    }
    SetTriggers(true);
    body->transform().SetLocalPosition({_xOffset, 0, 0});
    body->transform().SetLocalRotation(engine::Quaternion::Identity());
}

void MovingCar::OnDisable() {
    // One disable takes off one listener, matching the one a ResetObject call adds. The counter
    // drops only if a listener was really found.
    if (FallingObject* fo = _fallingObject.Get(); fo && _subscriptions > 0) {
        if (fo->RemoveFallableListener(kListenerTag)) {
            --_subscriptions;
        }
    }
}

void MovingCar::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("splineController", references.splineController);
        r.Ref("skins", references.skins);
    });
}

}  // namespace sinkhole
