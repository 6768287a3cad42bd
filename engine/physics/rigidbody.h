// Rigidbody: puts its object (and the colliders on it and below it) under simulation. Fields take
// plain assignment and reach the simulation at the next step; velocities and sleep go through
// methods because they live in the simulation. Does not own any collider.
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/physics/watched_field.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodySlot;
struct SlotAccess;
}  // namespace detail

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags for Rigidbody::constraints; rotations are frozen about world axes.
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
  public:
    ~Rigidbody() override;

    template <class T>
    using Field = WatchedField<T, Rigidbody>;

    Field<float> mass{this, 1.0f};          // kilograms
    Field<float> drag{this, 0.0f};          // velocity decays as e^(-drag t)
    Field<float> angularDrag{this, 0.05f};  // angular velocity decays as e^(-angularDrag t)
    Field<bool> useGravity{this, true};
    // Kinematic bodies follow their transform and push dynamic bodies without being pushed.
    Field<bool> isKinematic{this, false};
    Field<int> constraints{this, kConstraintsNone};

    // World units per second.
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    // Radians per second about world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    // A sleeping body is not simulated until something touches it, it is woken, or its layer
    // or pose is changed.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Moves the body's object; a kinematic body carries the motion to what it touches.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

  private:
    friend class PhysicsWorld;
    friend struct detail::SlotAccess;
    template <class, class>
    friend class WatchedField;
    void FieldChanged();
    PhysicsWorld* world_ = nullptr;
    detail::BodySlot* slot_ = nullptr;
    // Simulation state kept while the body is not in a world.
    Vector3 velocity_{};
    Vector3 angularVelocity_{};
};

}  // namespace engine
