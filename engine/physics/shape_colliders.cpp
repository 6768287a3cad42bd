/*
 * Describes each primitive collider as a ColliderShape: Shape() copies the current local, unscaled
 * field values into a fresh description and sets only the members its kind needs. VisitFields
 * hands the fields to a visitor by name, after those of the Collider base.
 */
#include "engine/physics/shape_colliders.h"

#include "engine/scene/field_visitor.h"

namespace engine {

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void BoxCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("size", size.Edit());
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

void SphereCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("radius", radius.Edit());
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    // Caps included: the defaults, height 2 and radius 0.5, leave a straight part of 2 - 2 * 0.5 =
    // 1.
    s.height = height;
    s.axis = direction;
    return s;
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("radius", radius.Edit());
    v.Field("height", height.Edit());
    v.Field("direction", direction.Edit());
}

// The axis stays at ColliderShape's default, since this collider has no direction field.
ColliderShape CylinderCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Cylinder;
    s.center = center;
    s.radius = radius;
    s.height = height;
    return s;
}

void CylinderCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("radius", radius.Edit());
    v.Field("height", height.Edit());
}

}  // namespace engine
