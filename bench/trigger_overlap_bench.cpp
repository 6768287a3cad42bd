// The yes-or-no overlap test of a trigger's shape against a body's shape: the closed forms the
// game uses against the GJK distance test they replaced, on the content's trigger shapes (a
// hole's capture and cannibal cylinders, its pipe box and core sphere, a pedestrian's capsule,
// a car's box) against props' and rims' boxes, over the same poses near contact in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/collision_shapes.h"
#include "engine/physics/convex_overlap.h"

namespace {

using engine::ColliderShape;
using Kind = ColliderShape::Kind;

// Each shape is made at full size here and placed later by a pose's transform, so one instance
// serves every pose it appears in.
std::unique_ptr<btCollisionShape> Box(engine::Vector3 size) {
    return engine::detail::MakeShape({.kind = Kind::Box, .size = size});
}

std::unique_ptr<btCollisionShape> Round(Kind kind, float radius, float height) {
    return engine::detail::MakeShape({.kind = kind, .radius = radius, .height = height});
}

struct Pose {
    const btConvexShape* a;
    btTransform ta;
    const btConvexShape* b;
    btTransform tb;
};

// The shapes vector owns what the poses point to, so it has to live as long as they do. Building
// it gives 6 triggers x 4 bodies x 500 placements = 12,000 poses, drawn from a fixed seed so that
// runs of one build test the same set.
struct Poses {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Pose> poses;

    Poses() {
        std::vector<const btConvexShape*> triggers, bodies;
        auto add = [&](std::vector<const btConvexShape*>& to, std::unique_ptr<btCollisionShape> s) {
            // The raw pointer is taken before the move empties s; the shape itself stays put when
            // the vector grows. The cast is unchecked, so only convex kinds may be added.
            to.push_back(static_cast<const btConvexShape*>(s.get()));
            shapes.push_back(std::move(s));
        };
        add(triggers, Round(Kind::Cylinder, 1.0f, 8.0f));
        add(triggers, Round(Kind::Cylinder, 1.0f, 2.0f));
        add(triggers, Box({2.4f, 18, 2.4f}));
        add(triggers, Round(Kind::Sphere, 0.1f, 0));
        add(triggers, Round(Kind::Capsule, 0.3f, 1.8f));
        add(triggers, Box({2, 1.7f, 4.2f}));
        add(bodies, Box({0.6f, 2, 2}));
        add(bodies, Box({1.2f, 1.4f, 2.8f}));
        add(bodies, Box({0.4f, 0.8f, 0.4f}));
        add(bodies, Box({6, 12, 6}));
        std::mt19937 rng(7);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(rng);
        };
        btTransform id;
        id.setIdentity();
        for (const btConvexShape* t : triggers) {
            for (const btConvexShape* b : bodies) {
                btVector3 lo, hi, blo, bhi;
                t->getAabb(id, lo, hi);
                b->getAabb(id, blo, bhi);
                // Half the summed extents is the centre distance at which the unturned bounds just
                // touch: sides of 2.4 and 6 give 4.2, before any collision margin.
                const btVector3 reach = (hi - lo + bhi - blo) * 0.5f;
                for (int i = 0; i < 500; ++i) {
                    Pose p{t, id, b, id};
                    p.ta.setRotation(btQuaternion(btVector3(0, 1, 0), uniform(-3.1f, 3.1f)));
                    // Bodies at rest stand upright; every tenth one tumbles.
                    const bool tumbling = i % 10 == 0;
                    // A w of at least 0.1 keeps the quaternion's length above zero, so it can be
                    // normalized. The compiler chooses the order in which these arguments draw
                    // numbers, so another compiler may produce other poses.
                    p.tb.setRotation(tumbling ? btQuaternion(uniform(-1, 1), uniform(-1, 1),
                                                             uniform(-1, 1), uniform(0.1f, 1))
                                                    .normalized()
                                              : btQuaternion(btVector3(0, 1, 0), uniform(-3, 3)));
                    // Staying within reach on each axis keeps the unturned bounds touching, so
                    // misses come from rotation and from round outlines.
                    p.tb.setOrigin(btVector3(uniform(-reach.x(), reach.x()),
                                             uniform(-reach.y(), reach.y()),
                                             uniform(-reach.z(), reach.z())));
                    poses.push_back(p);
                }
            }
        }
    }
};

// The clock is read once around the whole pass, which spreads its cost over all the poses. Adding
// to hits gives each answer a use.
template <class Test>
double SecondsFor(const Poses& all, Test test, int& hits) {
    const auto start = std::chrono::steady_clock::now();
    for (const Pose& p : all.poses) {
        hits += test(*p.a, p.ta, *p.b, p.tb) ? 1 : 0;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both tests run in every iteration, so a slow spell of the machine tends to affect both. A ratio
// below 1 means the closed forms were faster.
void BM_TriggerOverlapClosedFormOverGjk(benchmark::State& state) {
    const Poses all;
    double closed = 0.0;
    double gjk = 0.0;
    int hits = 0;
    for (auto _ : state) {
        closed += SecondsFor(all, engine::detail::ConvexShapesOverlap, hits);
        gjk += SecondsFor(all, engine::detail::GjkShapesOverlap, hits);
    }
    benchmark::DoNotOptimize(hits);
    // 12,000 poses over 20 iterations make 240,000 tests for each method, so 0.012 s in total
    // would read as 50 ns per test.
    const double tests = static_cast<double>(all.poses.size() * state.iterations());
    state.counters["pairs"] = static_cast<double>(all.poses.size());
    state.counters["closed_ns_per_test"] = closed / tests * 1e9;
    state.counters["gjk_ns_per_test"] = gjk / tests * 1e9;
    state.counters["ratio"] = closed / gjk;
}

}  // namespace

BENCHMARK(BM_TriggerOverlapClosedFormOverGjk)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
