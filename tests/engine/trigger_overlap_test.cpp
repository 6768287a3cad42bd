// The yes-or-no overlap test behind triggers, on pairs of shapes just inside and just outside
// contact, so that a margin counted twice or left out shows.
#include <cmath>
#include <memory>
#include <random>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <gtest/gtest.h>

#include "engine/physics/collision_shapes.h"
#include "engine/physics/convex_overlap.h"

using namespace engine;

namespace {

btTransform At(float x, float y, float z, float yawDegrees = 0.0f) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(x, y, z));
    t.setRotation(btQuaternion(btVector3(0, 1, 0), yawDegrees * 3.14159265f / 180.0f));
    return t;
}

// Tipped over by `radians` about the z axis, as a body at rest leans by a hair.
btTransform Leaning(float x, float y, float z, float radians) {
    btTransform t(btQuaternion(btVector3(0, 0, 1), radians), btVector3(x, y, z));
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
    auto tiny = Make(Kind::Sphere, {}, 0.05f, 0);
    auto wide = Make(Kind::Cylinder, {}, 20, 4);
    auto post = Make(Kind::Box, {0.4f, 1, 0.4f}, 0, 0);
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
        // The margins round edges and corners: inside the sharp outline, outside the rounding.
        {"sphere off a box's rounded corner", box.get(), At(0, 0, 0), tiny.get(),
         At(1.02f, 1.02f, 1.02f), false},
        {"sphere on a box's rounded corner", box.get(), At(0, 0, 0), tiny.get(),
         At(1.01f, 1.01f, 1.01f), true},
        {"sphere off a cylinder's rounded rim", cylinder.get(), At(0, 0, 0), tiny.get(),
         At(1.03f, 2.03f, 0), false},
        {"sphere on a cylinder's rounded rim", cylinder.get(), At(0, 0, 0), tiny.get(),
         At(1.02f, 2.02f, 0), true},
        {"box off a cylinder's rounded rim", cylinder.get(), At(0, 0, 0), small.get(),
         At(1.045f, 2.045f, 0), false},
        {"box on a cylinder's rounded rim", cylinder.get(), At(0, 0, 0), small.get(),
         At(1.02f, 2.02f, 0), true},
        // Under a wide cylinder's floor, 0.0797 apart between cores (margins 0.08), leaning so
        // that the cylinder's reach along the box's axis counts its radius times the lean.
        {"leaning box just under a wide floor", wide.get(), At(0, 0, 0), post.get(),
         Leaning(12, -2.4997f, 0, 1e-4f), true},
        {"leaning box clear of a wide floor", wide.get(), At(0, 0, 0), post.get(),
         Leaning(12, -2.5005f, 0, 1e-4f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.overlap,
                  detail::ConvexShapesOverlap(*static_cast<const btConvexShape*>(c.a), c.ta,
                                              *static_cast<const btConvexShape*>(c.b), c.tb))
            << c.what;
    }
}

namespace {

// Random poses of two shapes near each other: the second shape's centre in a box as large
// as both shapes together, so that about half the poses touch.
struct PoseSampler {
    std::mt19937 rng{20261224};

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    btQuaternion Rotation(bool upright) {
        if (upright) {
            return btQuaternion(btVector3(0, 1, 0), Uniform(-3.14159265f, 3.14159265f));
        }
        // A third stand almost upright, as bodies come to rest, where a lean of a hair tips
        // the answers that cancel in float.
        if (Uniform(0, 3) < 1) {
            const btVector3 lean(Uniform(-1, 1), 0, Uniform(-1, 1));
            const btQuaternion yaw(btVector3(0, 1, 0), Uniform(-3.14159265f, 3.14159265f));
            return btQuaternion(lean.length2() > 0 ? lean.normalized() : btVector3(1, 0, 0),
                                Uniform(0, 3e-4f)) *
                   yaw;
        }
        btQuaternion q(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        return q.length2() > 1e-6f ? q.normalized() : btQuaternion::getIdentity();
    }

    btTransform Near(const btVector3& reach, bool upright) {
        btTransform t;
        t.setRotation(Rotation(upright));
        t.setOrigin(btVector3(Uniform(-reach.x(), reach.x()), Uniform(-reach.y(), reach.y()),
                              Uniform(-reach.z(), reach.z())));
        return t;
    }
};

btVector3 Extent(const btCollisionShape& s) {
    btVector3 lo, hi;
    btTransform id;
    id.setIdentity();
    s.getAabb(id, lo, hi);
    return (hi - lo) * 0.5f;
}

// The gap between the cores (zero when they meet) by GJK from several starting directions.
// Each run's gap is that of two real points of the shapes, so never short of the true one; a
// single run can stop early on a longer one, which the best of seven runs does not.
float ReferenceGap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
    const btVector3 starts[] = {tb.getOrigin() - ta.getOrigin(),
                                {1, 0, 0},
                                {-1, 0, 0},
                                {0, 1, 0},
                                {0, -1, 0},
                                {0, 0, 1},
                                {0, 0, -1}};
    float best = BT_LARGE_FLOAT;
    for (const btVector3& start : starts) {
        btGjkEpaSolver2::sResults r;
        if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, start, r)) {
            return 0.0f;
        }
        best = std::min(best, r.distance);
    }
    return best;
}

}  // namespace

// The closed forms against GJK on the shapes the content gives triggers and bodies, over many
// poses: every answer agrees except where the shapes touch within a hair of the margins, where
// float rounding in either may tip it.
TEST(TriggerOverlapTest, ClosedFormsAgreeWithGjkOnRandomPoses) {
    using Kind = ColliderShape::Kind;
    struct Named {
        const char* name;
        std::unique_ptr<btCollisionShape> shape;
        bool upright;  // cylinders stand upright in the content; tilted ones go through GJK
    };
    Named shapes[] = {
        {"tiny sphere", Make(Kind::Sphere, {}, 0.05f, 0), false},
        {"sphere", Make(Kind::Sphere, {}, 0.6f, 0), false},
        {"trigger box", Make(Kind::Box, {1.2f, 2, 1.2f}, 0, 0), false},
        {"car box", Make(Kind::Box, {2, 1.7f, 4.2f}, 0, 0), false},
        {"rim box", Make(Kind::Box, {0.3093f, 1, 1}, 0, 0), false},
        {"thin pipe box", Make(Kind::Box, {0.22f, 11, 0.1f}, 0, 0), false},
        {"small box", Make(Kind::Box, {0.1f, 0.1f, 0.1f}, 0, 0), false},
        {"capsule", Make(Kind::Capsule, {}, 0.3f, 1.8f), false},
        {"cylinder", Make(Kind::Cylinder, {}, 0.5f, 4), true},
        {"big cylinder", Make(Kind::Cylinder, {}, 3.5f, 28), true},
        {"wide cylinder", Make(Kind::Cylinder, {}, 20, 4), true},
        {"flat cylinder", Make(Kind::Cylinder, {}, 0.5f, 1), true},
    };
    constexpr float kHair = 2e-4f;
    PoseSampler poses;
    int unknown = 0;
    int tested = 0;
    for (const Named& a : shapes) {
        for (const Named& b : shapes) {
            const auto& sa = *static_cast<const btConvexShape*>(a.shape.get());
            const auto& sb = *static_cast<const btConvexShape*>(b.shape.get());
            const btVector3 reach = Extent(sa) + Extent(sb);
            const float margins = sa.getMargin() + sb.getMargin();
            int mismatches = 0;
            for (int i = 0; i < 3000; ++i) {
                const btTransform ta = poses.Near(btVector3(0, 0, 0), a.upright);
                const btTransform tb = poses.Near(reach, b.upright);
                const bool exact = detail::ConvexShapesOverlap(sa, ta, sb, tb);
                const float gap = ReferenceGap(sa, ta, sb, tb);
                if (exact != (gap < margins) &&
                    std::abs(gap - margins) > kHair * (1 + reach.length())) {
                    ++mismatches;
                }
                const auto ca = detail::CoreOf(sa, ta);
                const auto cb = detail::CoreOf(sb, tb);
                ASSERT_TRUE(ca && cb) << a.name << " / " << b.name;
                unknown += detail::CoresOverlap(*ca, *cb) == detail::OverlapVerdict::Unknown;
                ++tested;
            }
            EXPECT_EQ(0, mismatches) << a.name << " against " << b.name;
        }
    }
    // GJK is the way out for rare contacts only.
    EXPECT_LT(unknown * 50, tested);
}
