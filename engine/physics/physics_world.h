// PhysicsWorld: the Bullet world of a runtime behind our own types. It places colliders and
// bodies in Bullet as they are enabled, follows transforms that game code moves, steps the
// simulation, writes body poses back, and delivers trigger enter/stay/exit callbacks after the
// step (exits, then enters, then stays, each in creation order of the colliders) to every
// component of both colliders' objects and of their bodies' objects. Layer changes take effect
// at the next step. It reads the layer table but never edits it; Bullet types stay inside the
// physics units' own sources.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/step_times.h"

namespace engine {

class Collider;
class LayerTable;
class Rigidbody;

class PhysicsWorld {
  public:
    explicit PhysicsWorld(const LayerTable& layers);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics step of dt seconds: pending placements and layer changes, transforms moved by
    // game code, the simulation, pose write-back and trigger callbacks.
    void Step(float dt);

    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    // Off while the runtime tears down, so that no game code runs for objects being freed.
    void SetCallbacksEnabled(bool enabled);
    // Steps add their phases' times to the record until it is taken away with nullptr; the
    // caller keeps it alive meanwhile.
    void SetStepTimes(StepTimes* times);

    // Queries; see Physics for their meaning.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                          float maxDistance, int layerMask,
                                          QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                      int layerMask, QueryTriggerInteraction triggers);

    // Number of simulated bodies that are awake (diagnostics and tests).
    size_t AwakeBodyCount() const;
    // Every simulated body that is awake, with its velocity, in the order the simulation holds
    // them (diagnostics: sleeping and parked bodies are not visited, so it costs what moves).
    void ForEachAwakeBody(const std::function<void(Rigidbody&, Vector3)>& visit) const;

    // Component side; called from the components' lifecycle hooks.
    void AddCollider(Collider& c);
    // `notify`: deliver trigger exits for the pairs the collider was in.
    void RemoveCollider(Collider& c, bool notify);
    void ColliderLayerChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    Vector3 BodyVelocity(const Rigidbody& rb) const;
    Vector3 BodyAngularVelocity(const Rigidbody& rb) const;
    void SetBodyVelocity(Rigidbody& rb, Vector3 v);
    void SetBodyAngularVelocity(Rigidbody& rb, Vector3 w);
    void AddBodyForce(Rigidbody& rb, Vector3 force, int mode);
    void SetBodySleeping(Rigidbody& rb, bool sleeping);
    bool IsBodySleeping(const Rigidbody& rb) const;
    Rigidbody* AttachedBody(const Collider& c) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
