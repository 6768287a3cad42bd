/*
 * Switches a pedestrian between following a path and falling freely. The setters pass look, walk
 * style, path and sideways offset to the referenced parts, and keep the last three so that an
 * interrupted fall can be undone. ResetObject puts the body in its walking state and subscribes to
 * its FallingObject, whose notifications drive OnFallableStateChange. That method compares each
 * notification with _canFall and acts only on a change.
 */
#include "world/walking_character.h"

#include <fmt/format.h>

#include "engine/log/logger.h"
#include "engine/math/random.h"
#include "engine/motion/animation_player.h"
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

const char* Bool(bool b) {
    return b ? "True" : "False";
}

}  // namespace

// Hides every skin before showing one, so an index out of range leaves the character with no
// visible skin.
void WalkingCharacter::SetSkinIndex(int skin) {
    for (auto& s : references.skins) {
        if (s) {
            s->SetActive(false);
        }
    }
    if (skin >= 0 && skin < static_cast<int>(references.skins.size()) && references.skins[skin]) {
        references.skins[skin]->SetActive(true);
    }
}

void WalkingCharacter::SetAnimationIndex(int anim) {
    // Unlike a bad skin index, a bad animation index keeps the current style.
    if (anim < 0 || anim >= static_cast<int>(references.animations.size())) {
        return;
    }
    _characterAnimation = references.animations[anim];
    if (engine::AnimationPlayer* a = references.animator.Get()) {
        a->SetController(_characterAnimation.controller);
        a->transform().SetLocalPosition({});
        a->transform().SetLocalRotation(engine::Quaternion::Identity());
    }
    if (engine::SplineFollower* f = references.splineController.Get()) {
        // The sign comes from the follower's direction at this moment: a style speed of 1.5 with
        // direction -1 gives -1.5.
        f->SetSpeed(_characterAnimation.speed * static_cast<float>(f->direction()));
    }
}

void WalkingCharacter::SetSpline(engine::SplinePath* path) {
    // Remembered here because a fall clears the follower's path, and recovery has to give it back.
    _spline.Reset(path);
    if (engine::SplineFollower* f = references.splineController.Get()) {
        f->SetSpline(path);
    }
}

void WalkingCharacter::SetInitialPosition(float f) {
    if (engine::SplineFollower* follower = references.splineController.Get()) {
        follower->SetStartPosition(f);
    }
}

void WalkingCharacter::SetWalkDirection(int d) {
    if (engine::SplineFollower* f = references.splineController.Get()) {
        f->SetDirection(d);
    }
}

void WalkingCharacter::SetXOffset(float x) {
    // Stored even without a body, since recovery uses it to restore the sideways position.
    _xOffset = x;
    if (engine::GameObject* body = references.objectTransform.Get()) {
        body->transform().SetLocalPosition({x, 0, 0});
    }
}

void WalkingCharacter::CacheBody() {
    _rigidBody.Reset(gameObject().GetComponentInChildren<engine::Rigidbody>());
    // Cleared first, so caching again does not list colliders twice.
    _colliders.clear();
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>()) {
        _colliders.emplace_back(c);
    }
}

void WalkingCharacter::ResObj() {
    _fallingObject.Reset(gameObject().GetComponentInChildren<FallingObject>());
    CacheBody();
}

void WalkingCharacter::SetTriggers(bool triggers) {
    for (auto& c : _colliders) {
        if (c) {
            c->isTrigger = triggers;
        }
    }
}

void WalkingCharacter::ResetObject() {
    // The listener is added only when no FallingObject is held yet, so resetting a reused copy
    // does not subscribe it again.
    if (!_fallingObject) {
        if (FallingObject* fo = gameObject().GetComponentInChildren<FallingObject>()) {
            _fallingObject.Reset(fo);
            // The callback outlives this call, so it holds a reference that reads null once the
            // character is destroyed.
            engine::ObjectRef<WalkingCharacter> self(this);
            fo->AddFallableListener("WalkingCharacter", [self](bool s) {
                if (WalkingCharacter* w = self.Get()) {
                    w->OnFallableStateChange(s);
                }
            });
            fo->SetCanRespawn(false);
        }
    }
    if (!_rigidBody) {
        CacheBody();
    }
    if (engine::Rigidbody* rb = _rigidBody.Get()) {
        RestMoverBody(*rb);
    }
    // Works on the cached colliders, so it has to come after CacheBody.
    SetTriggers(true);
    if (FallingObject* fo = _fallingObject.Get()) {
        fo->SetFallable(false);
    }
    // Set directly, so the character ends up as not falling whatever SetFallable reports to the
    // listener.
    _canFall = false;
}

void WalkingCharacter::OnFallableStateChange(bool state) {
    engine::Logger& log = engine::Runtime::Get().log();
    log.Write(fmt::format("OnFallableStateChange called. Current _canFall: {0}, New state: {1}",
                          Bool(_canFall), Bool(state)));
    // Repeated notifications stop here; otherwise each one would pick another fall animation or
    // snap the body back again.
    if (state == _canFall) {
        log.Write("Early return due to state match");
        return;
    }
    _canFall = state;
    log.Write(fmt::format("_canFall updated to: {0}", Bool(_canFall)));
    engine::SplineFollower* follower = references.splineController.Get();
    engine::Rigidbody* rb = _rigidBody.Get();
    if (state) {
        if (follower) {
            // Takes the follower off the path so that it no longer steers the falling body;
            // _spline still holds the path for a recovery.
            follower->SetSpline(nullptr);
        }
        if (engine::AnimationPlayer* a = references.animator.Get();
            a && !references.fallAnimations.empty()) {
            const int pick =
                engine::Random::Range(0, static_cast<int>(references.fallAnimations.size()));
            a->SetController(references.fallAnimations[static_cast<size_t>(pick)]);
        }
        if (rb) {
            rb->isKinematic = false;
        }
        if (follower) {
            follower->SetEnabled(false);
        }
        // Trigger colliders do not block anything, so they become solid while the body moves under
        // physics.
        SetTriggers(false);
        return;
    }
    engine::GameObject* body = references.objectTransform.Get();
    // Too deep to recover: at a height of -0.5 or below the body keeps falling, while at -0.4 it
    // returns to the path. _canFall is already false in both cases, so a later true notification
    // is handled as a new fall.
    if (!body || body->transform().position().y <= -0.5f) {
        return;
    }
    if (follower) {
        follower->SetEnabled(true);
        follower->SetSpline(_spline.Get());
    }
    if (engine::AnimationPlayer* a = references.animator.Get()) {
        a->SetController(_characterAnimation.controller);
    }
    if (rb) {
        rb->isKinematic = true;
    }
    SetTriggers(true);
    // The body is kinematic by now, so the simulation does not pull it away from the restored
    // pose. The offset is reapplied because the fall has moved the body relative to its parent.
    body->transform().SetLocalPosition({_xOffset, 0, 0});
    body->transform().SetLocalRotation(engine::Quaternion::Identity());
}

// Only the authored references are visited; the path, offset and fall state are runtime values
// supplied through the setters and ResetObject. The strings are content keys and must match
// existing files.
void WalkingCharacter::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("skins", references.skins);
        r.List("animations", references.animations, [](engine::FieldVisitor& a, WalkAnimation& w) {
            a.Field("speed", w.speed);
            a.Field("controller", w.controller);
        });
        r.Ref("animator", references.animator);
        r.Ref("splineController", references.splineController);
        r.Field("fallAnimations", references.fallAnimations);
        r.Ref("objectTransform", references.objectTransform);
    });
}

}  // namespace sinkhole
