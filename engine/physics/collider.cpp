/*
 * Turns a collider's local shape into world-unit dimensions and a world box, and tells the physics
 * world when the collider is enabled, disabled, moved to another layer or edited. OnEnable stores
 * the world pointer and registers; the other notifications go through that pointer or the slot and
 * do nothing while it is null. Sizes are worked out on demand from the current transform: Shape()
 * gives the local description, Scaled applies the object's scale, and HalfExtents must be read
 * from that scaled result.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/physics/physics_slots.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"

namespace engine {

namespace {
// Mirrored scales and negative sizes count by magnitude; a NaN or infinite input collapses to
// zero.
float Sane(float v) {
    return std::isfinite(v) ? std::abs(v) : 0.0f;
}
float Max3(Vector3 v) {
    return std::max({v.x, v.y, v.z});
}
float Axis(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 2 ? v.z : v.y);
}
float MaxOther(Vector3 v, int axis) {
    return axis == 0 ? std::max(v.y, v.z) : (axis == 2 ? std::max(v.x, v.y) : std::max(v.x, v.z));
}
}  // namespace

ColliderShape ColliderShape::Scaled(Vector3 lossyScale) const {
    const Vector3 s{Sane(lossyScale.x), Sane(lossyScale.y), Sane(lossyScale.z)};
    ColliderShape out = *this;
    // Callers place the shape with TransformPoint(center), so keeping the offset here would apply
    // it twice.
    out.center = {};
    out.axis = (axis >= 0 && axis <= 2) ? axis : 1;
    switch (kind) {
        case Kind::Box:
            out.size = {Sane(size.x) * s.x, Sane(size.y) * s.y, Sane(size.z) * s.z};
            break;
        case Kind::Sphere:
            // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at
            // scale (1, 2, 3) becomes 1.5.
            out.radius = Sane(radius) * Max3(s);
            break;
        case Kind::Capsule:
        case Kind::Cylinder: {
            // Cylinders are always upright, whatever axis was set; only capsules keep theirs.
            const int a = kind == Kind::Cylinder ? 1 : out.axis;
            out.axis = a;
            out.radius = Sane(radius) * MaxOther(s, a);
            out.height = Sane(height) * Axis(s, a);
            break;
        }
    }
    return out;
}

Vector3 ColliderShape::HalfExtents() const {
    switch (kind) {
        case Kind::Box:
            return size * 0.5f;
        case Kind::Sphere:
            return {radius, radius, radius};
        case Kind::Capsule:
        case Kind::Cylinder: {
            // The caps are part of a capsule's height, so one shorter than its diameter still
            // reaches a full radius each way.
            const float along =
                kind == Kind::Capsule ? std::max(height * 0.5f, radius) : height * 0.5f;
            Vector3 e{radius, radius, radius};
            (axis == 0 ? e.x : (axis == 2 ? e.z : e.y)) = along;
            return e;
        }
    }
    return {};
}

Collider::~Collider() {
    // Only reached without OnDisable when the object is freed without being destroyed; no
    // callbacks may run then.
    if (world_ && slot_) {
        world_->RemoveCollider(*this, false);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_) {
        return world_->AttachedBody(*this);
    }
    return gameObject().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    const ColliderShape s = Shape().Scaled(t.lossyScale());
    const Vector3 worldCenter = t.TransformPoint(center);
    if (s.kind == ColliderShape::Kind::Sphere) {
        return Bounds(worldCenter, Vector3::One() * (2.0f * s.radius));
    }
    const Vector3 he = s.HalfExtents();
    // Extent of a rotated box: each world axis sums the local half sizes it sees.
    const Quaternion q = t.rotation();
    const Vector3 ax = q * Vector3::Right();
    const Vector3 ay = q * Vector3::Up();
    const Vector3 az = q * Vector3::Forward();
    // Half sizes (2, 1, 1) turned 45 degrees about z give x = 0.707 * 2 + 0.707 * 1, about 2.12.
    // Capsules and cylinders are boxed through their local box, so the result can be looser than
    // the shape.
    const Vector3 e{std::abs(ax.x) * he.x + std::abs(ay.x) * he.y + std::abs(az.x) * he.z,
                    std::abs(ax.y) * he.x + std::abs(ay.y) * he.y + std::abs(az.y) * he.z,
                    std::abs(ax.z) * he.x + std::abs(ay.z) * he.y + std::abs(az.z) * he.z};
    return Bounds(worldCenter, e * 2.0f);
}

void Collider::OnEnable() {
    world_ = &Runtime::Get().physics();
    world_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) {
        world_->RemoveCollider(*this, true);
    }
}

void Collider::OnLayerChanged() {
    if (world_) {
        world_->ColliderLayerChanged(*this);
    }
}

void Collider::FieldChanged() {
    if (slot_) {
        slot_->Queue(detail::kFieldsChanged);
    }
}

void Collider::VisitFields(FieldVisitor& v) {
    v.Field("center", center.Edit());
    v.Field("isTrigger", isTrigger.Edit());
}

}  // namespace engine
