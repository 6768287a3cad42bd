// Conversions between our maths types and Bullet's, and the world poses Bullet is given for
// colliders and transforms. Internal to the physics units.
#pragma once

#include <cmath>
#include <cstdint>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// Bit of a layer; objects on a layer outside the table touch nothing.
inline std::uint32_t LayerBit(int layer) {
    return (layer >= 0 && layer < LayerTable::kCount) ? 1u << layer : 0u;
}

inline bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// World pose of a collider's shape.
inline btTransform ShapePose(const Collider& c) {
    const Transform& t = c.transform();
    btTransform out;
    const Vector3 p = t.TransformPoint(c.center);
    const Quaternion q = t.rotation();
    out.setOrigin(Finite(p) ? ToBt(p) : btVector3(0, 0, 0));
    out.setRotation(Finite(q) ? ToBt(q) : btQuaternion::getIdentity());
    return out;
}

inline btTransform TransformPose(const Transform& t) {
    btTransform out;
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    out.setOrigin(Finite(p) ? ToBt(p) : btVector3(0, 0, 0));
    out.setRotation(Finite(q) ? ToBt(q) : btQuaternion::getIdentity());
    return out;
}

}  // namespace engine::detail
