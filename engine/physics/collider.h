// Collider: the base of every collision shape component. A collider under a Rigidbody (on its
// object or below it) is part of that body; one without a body is static and follows its
// transform. Shapes scale with the object's lossy scale. The physics world owns the Bullet side;
// this unit only describes the shape and reports activation to the world.
#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/physics/bounds.h"
#include "engine/physics/watched_field.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderSlot;
struct SlotAccess;
}  // namespace detail

// A shape in the collider's local frame, before the object's scale is applied.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder };
    Kind kind = Kind::Box;
    Vector3 center{};
    Vector3 size{1, 1, 1};  // box: full size
    float radius = 0.5f;    // sphere, capsule, cylinder
    float height = 2.0f;    // capsule: total height including the caps; cylinder: full height
    int axis = 1;           // capsule and cylinder: 0 = x, 1 = y, 2 = z

    bool operator==(const ColliderShape&) const = default;

    // The same shape in world units for an object of the given lossy scale (centre excluded).
    ColliderShape Scaled(Vector3 lossyScale) const;
    // Half size of the scaled shape along its own axes.
    Vector3 HalfExtents() const;
};

class Collider : public Component {
  public:
    ~Collider() override;

    template <class T>
    using Field = WatchedField<T, Collider>;

    // Triggers report overlaps and never push anything. They report colliders of bodies
    // (dynamic or kinematic) and other triggers, but not static geometry, nor the other parts
    // of their own body or of their own bodiless hierarchy.
    Field<bool> isTrigger{this, false};
    // Centre of the shape in the object's local space.
    Field<Vector3> center{this, {}};

    // The body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape at the object's current pose (also while disabled).
    Bounds bounds() const;
    // The shape in local terms; derived types fill in their own fields.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;
    void VisitFields(FieldVisitor& v) override;

  protected:
    template <class, class>
    friend class WatchedField;
    // A field of the shape was written: the world compares it at the next step.
    void FieldChanged();

  private:
    friend class PhysicsWorld;
    friend struct detail::SlotAccess;
    PhysicsWorld* world_ = nullptr;
    detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace engine
