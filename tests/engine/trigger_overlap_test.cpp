// The yes-or-no overlap test behind triggers, on pairs of shapes just inside and just outside
// contact, so that a margin counted twice or left out shows.
#include <memory>

#include <gtest/gtest.h>

#include "engine/physics/collision_shapes.h"
#include "engine/physics/trigger_overlaps.h"

using namespace engine;

namespace {

btTransform At(float x, float y, float z, float yawDegrees = 0.0f) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(x, y, z));
    t.setRotation(btQuaternion(btVector3(0, 1, 0), yawDegrees * 3.14159265f / 180.0f));
    return t;
}

std::unique_ptr<btCollisionShape> Make(ColliderShape::Kind kind, Vector3 size, float radius,
                                       float height) {
    ColliderShape s;
    s.kind = kind;
    s.size = size;
    s.radius = radius;
    s.height = height;
    return detail::MakeShape(s);
}

}  // namespace

TEST(TriggerOverlapTest, ShapesOverlapExactlyUpToTheirSurfaces) {
    using Kind = ColliderShape::Kind;
    auto sphere = Make(Kind::Sphere, {}, 0.5f, 0);
    auto box = Make(Kind::Box, {2, 2, 2}, 0, 0);
    auto cylinder = Make(Kind::Cylinder, {}, 1.0f, 4.0f);
    auto small = Make(Kind::Box, {0.1f, 0.1f, 0.1f}, 0, 0);
    struct Case {
        const char* what;
        const btCollisionShape* a;
        btTransform ta;
        const btCollisionShape* b;
        btTransform tb;
        bool overlap;
    };
    const Case cases[] = {
        {"spheres apart", sphere.get(), At(0, 0, 0), sphere.get(), At(1.01f, 0, 0), false},
        {"spheres touching", sphere.get(), At(0, 0, 0), sphere.get(), At(0.99f, 0, 0), true},
        {"same centre", sphere.get(), At(0, 0, 0), sphere.get(), At(0, 0, 0), true},
        {"sphere beside a box face", box.get(), At(0, 0, 0), sphere.get(), At(1.52f, 0, 0), false},
        {"sphere into a box face", box.get(), At(0, 0, 0), sphere.get(), At(1.48f, 0, 0), true},
        {"box deep inside a cylinder", cylinder.get(), At(0, 0, 0), small.get(), At(0.2f, 1, 0),
         true},
        {"box beside a cylinder", cylinder.get(), At(0, 0, 0), box.get(), At(2.05f, 0, 0), false},
        {"box into a cylinder", cylinder.get(), At(0, 0, 0), box.get(), At(1.95f, 0, 0), true},
        // Turned 45 degrees, the box's corner reaches 1.414 from its centre.
        {"turned box corner short", box.get(), At(0, 0, 0, 45), box.get(), At(2.45f, 0, 0), false},
        {"turned box corner in", box.get(), At(0, 0, 0, 45), box.get(), At(2.35f, 0, 0), true},
        {"box above a cylinder", cylinder.get(), At(0, 0, 0), small.get(), At(0, 2.1f, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.overlap,
                  detail::ConvexShapesOverlap(*static_cast<const btConvexShape*>(c.a), c.ta,
                                              *static_cast<const btConvexShape*>(c.b), c.tb))
            << c.what;
    }
}
