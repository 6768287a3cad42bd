// Which pairs of Bullet objects are tested at all: the layer matrix, no pairs inside one body
// or one bodiless assembly, no solid pairs without a dynamic body, no triggers against static
// geometry; and, inside compound bodies, the layers of each child shape.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class btCollisionShape;

namespace engine::detail {

struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Per-child filter inside compound bodies, where colliders of one body may sit on different
// layers. Shapes without our info (query probes) pass.
bool ChildShapesTouch(const btCollisionShape* s0, const btCollisionShape* s1);

}  // namespace engine::detail
