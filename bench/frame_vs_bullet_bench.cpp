// One frame of a 20-hole timed match in its middle against the bare Bullet step of the same
// world state. The benchmark copies the match's own colliders and bodies (shapes, poses,
// centres of mass, velocities, sleep, the layer matrix as a pair filter) into a plain Bullet
// world without triggers, then times our frames and Bullet's steps in the same run. Our frame
// holds everything the headless game does per frame, so the ratio is what the game costs on
// top of the simulation itself ("ratio"). The holes, cars and walkers are kinematic and stand
// still in that copy, so its steps leave out the broadphase work of their motion. A second copy
// moves them along the match's own poses step by step ("ratio_to_moving"); its props cannot
// drop through a hole, so it also keeps contacts that the match no longer has: the first ratio
// is the strict one, the second a bound from the other side. A third copy moves them too but
// lets them pair with nothing ("ratio_to_gliding"): the broadphase cost of their motion alone.
// Our steps also time their phases, which sets Bullet's own work inside our frame (its step,
// and its broadphase following the moved poses) apart from ours: "bullet_in_frame_ms_per_step"
// and its ratio to the standing copy ("ratio_bullet_in_frame"), and "ours_ms_per_step", the
// rest of the frame.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "app/headless_match.h"
#include "bench/match_runtime.h"
#include "engine/object/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_shapes.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60 * 60;

// Layer bits in the user index, collision mask in the second: the world's own layer rule.
// Kinematic bodies carry a user index 3 of 1; with followersPair off they pair with nothing.
struct MaskFilter final : btOverlapFilterCallback {
    bool followersPair = true;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!followersPair && (a->getUserIndex3() == 1 || b->getUserIndex3() == 1)) {
            return false;
        }
        return (static_cast<unsigned>(a->getUserIndex2()) &
                static_cast<unsigned>(b->getUserIndex())) != 0;
    }
};

struct BareCopy {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    MaskFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    int bodies = 0;
    int statics = 0;

    // A kinematic body of the copy and the match body whose pose it takes.
    struct Follower {
        engine::ObjectRef<engine::Rigidbody> rb;
        btRigidBody* body = nullptr;
        btVector3 com;
        btTransform from;
        btTransform to;
    };
    std::vector<Follower> followers;

    explicit BareCopy(engine::Runtime& rt, bool followersPair = true) {
        filter.followersPair = followersPair;
        using namespace engine;
        using detail::ToBt;
        world.setGravity(ToBt(rt.physics().gravity()));
        world.setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        const LayerTable& layers = rt.layers();
        auto bit = [](int layer) { return static_cast<int>(detail::LayerBit(layer)); };
        for (Collider* c : rt.FindObjectsOfType<Collider>()) {
            if (c->isTrigger || c->attachedRigidbody()) {
                continue;
            }
            shapes.push_back(detail::MakeShape(c->Shape().Scaled(c->transform().lossyScale())));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->setFriction(0.6f);
            o->setActivationState(ISLAND_SLEEPING);
            o->setWorldTransform(detail::ShapePose(*c));
            const int layer = c->gameObject().layer();
            o->setUserIndex(bit(layer));
            o->setUserIndex2(static_cast<int>(layers.CollisionMask(layer)));
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
            ++statics;
        }
        for (Rigidbody* rb : rt.FindObjectsOfType<Rigidbody>()) {
            AddBody(rt, *rb);
        }
    }
    ~BareCopy() {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            world.removeCollisionObject(it->get());
        }
    }

    void AddBody(engine::Runtime& rt, engine::Rigidbody& rb) {
        using namespace engine;
        using detail::ToBt;
        const btTransform frame = detail::TransformPose(rb.transform());
        const btTransform toFrame = frame.inverse();
        auto compound = std::make_unique<btCompoundShape>();
        int layersBits = 0;
        int touch = 0;
        float volume = 0.0f;
        btVector3 weighted(0, 0, 0);
        std::vector<btTransform> locals;
        std::vector<btCollisionShape*> parts;
        for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
            if (c->isTrigger || c->attachedRigidbody() != &rb) {
                continue;
            }
            const ColliderShape s = c->Shape().Scaled(c->transform().lossyScale());
            shapes.push_back(detail::MakeShape(s));
            parts.push_back(shapes.back().get());
            locals.push_back(toFrame * detail::ShapePose(*c));
            const float v = std::max(detail::Volume(s), 1e-9f);
            volume += v;
            weighted += locals.back().getOrigin() * v;
            const int layer = c->gameObject().layer();
            layersBits |= static_cast<int>(detail::LayerBit(layer));
            touch |= static_cast<int>(rt.layers().CollisionMask(layer));
        }
        if (parts.empty()) {
            return;
        }
        const btVector3 com = weighted / volume;
        btTransform shift;
        shift.setIdentity();
        shift.setOrigin(-com);
        for (size_t i = 0; i < parts.size(); ++i) {
            compound->addChildShape(shift * locals[i], parts[i]);
        }
        const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass.get(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!rb.isKinematic) {
            compound->calculateLocalInertia(mass, inertia);
        }
        btTransform start = frame;
        start.setOrigin(frame * com);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, compound.get(), inertia);
        ci.m_startWorldTransform = start;
        ci.m_friction = rb.isKinematic ? 0.0f : 0.6f;
        ci.m_linearSleepingThreshold = 0.3f;
        ci.m_angularSleepingThreshold = 0.3f;
        auto body = std::make_unique<btRigidBody>(ci);
        if (rb.isKinematic) {
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setUserIndex3(1);
            followers.push_back({&rb, body.get(), com, start, start});
        }
        body->setUserIndex(layersBits);
        body->setUserIndex2(touch);
        world.addRigidBody(body.get());
        if (!rb.isKinematic) {
            body->setLinearVelocity(ToBt(rb.velocity()));
            body->setAngularVelocity(ToBt(rb.angularVelocity()));
            if (rb.IsSleeping()) {
                body->setActivationState(ISLAND_SLEEPING);
            }
        }
        if (!rb.useGravity) {
            body->setGravity(btVector3(0, 0, 0));
        }
        shapes.push_back(std::move(compound));
        objects.push_back(std::move(body));
        ++bodies;
    }
};

btTransform MatchPose(const engine::Rigidbody& rb, const btVector3& com) {
    btTransform t = engine::detail::TransformPose(rb.transform());
    t.setOrigin(t * com);
    return t;
}

void NoteFrom(BareCopy& copy) {
    for (auto& f : copy.followers) {
        if (const engine::Rigidbody* rb = f.rb.Get()) {
            f.from = MatchPose(*rb, f.com);
        }
    }
}

void NoteTo(BareCopy& copy) {
    for (auto& f : copy.followers) {
        if (const engine::Rigidbody* rb = f.rb.Get()) {
            f.to = MatchPose(*rb, f.com);
        } else {
            f.to = f.from;
        }
    }
}

// The pose a follower takes before step i of n: the way from its pose before our frames to
// its pose after them, in even parts.
void PlaceFollowers(BareCopy& copy, long i, long n) {
    const btScalar t = static_cast<btScalar>(i + 1) / static_cast<btScalar>(n);
    for (auto& f : copy.followers) {
        btTransform pose;
        pose.setOrigin(f.from.getOrigin().lerp(f.to.getOrigin(), t));
        pose.setRotation(f.from.getRotation().slerp(f.to.getRotation(), t));
        f.body->setWorldTransform(pose);
    }
}

void BM_MatchFrameOverBareBulletStep(benchmark::State& state) {
    const auto dataDir = bench_support::FreshDataDir("sinkhole-frame-bench-data");
    auto runtime = bench_support::MakeMatchRuntime(dataDir, 1);
    engine::Runtime& rt = *runtime;
    sinkhole::RunHeadlessMatch(rt, bench_support::HeadlessMatch("Timer", 1, kWarmUpFrames));
    BareCopy still(rt);
    BareCopy moving(rt);
    // Moved like the second copy, but its kinematic bodies pair with nothing: what their motion
    // alone costs Bullet's broadphase.
    BareCopy gliding(rt, false);

    // Processor time of this thread: the machine may be shared, and waiting is not work.
    auto now = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    };
    double ours = 0.0;
    double bullet = 0.0;
    double bulletMoving = 0.0;
    double bulletGliding = 0.0;
    long steps = 0;
    engine::StepTimes phases;
    rt.physics().SetStepTimes(&phases);
    for (auto _ : state) {
        // Three frames of 1/60 s hold two and a half physics steps on average; run whole steps.
        const double fixedBefore = rt.clock().fixedTime;
        NoteFrom(moving);
        NoteFrom(gliding);
        const double t0 = now();
        rt.Frame(kFrameTime);
        rt.Frame(kFrameTime);
        rt.Frame(kFrameTime);
        const double t1 = now();
        NoteTo(moving);
        NoteTo(gliding);
        const long n =
            std::lround((rt.clock().fixedTime - fixedBefore) / rt.clock().fixedDeltaTime);
        for (long i = 0; i < n; ++i) {
            PlaceFollowers(moving, i, n);
            const double s0 = now();
            moving.world.stepSimulation(rt.clock().fixedDeltaTime, 0);
            bulletMoving += now() - s0;
            PlaceFollowers(gliding, i, n);
            const double s1 = now();
            gliding.world.stepSimulation(rt.clock().fixedDeltaTime, 0);
            bulletGliding += now() - s1;
        }
        const double t2 = now();
        for (long i = 0; i < n; ++i) {
            still.world.stepSimulation(rt.clock().fixedDeltaTime, 0);
        }
        bullet += now() - t2;
        ours += t1 - t0;
        steps += n;
    }
    rt.physics().SetStepTimes(nullptr);
    std::filesystem::remove_all(dataDir);
    const double ourPerStep = ours / static_cast<double>(std::max(1l, steps));
    const double bulletPerStep = bullet / static_cast<double>(std::max(1l, steps));
    const double movingPerStep = bulletMoving / static_cast<double>(std::max(1l, steps));
    const double glidingPerStep = bulletGliding / static_cast<double>(std::max(1l, steps));
    state.counters["our_ms_per_step"] = ourPerStep * 1e3;
    state.counters["bullet_ms_per_step"] = bulletPerStep * 1e3;
    state.counters["ratio"] = ourPerStep / bulletPerStep;
    state.counters["moving_bullet_ms_per_step"] = movingPerStep * 1e3;
    state.counters["ratio_to_moving"] = ourPerStep / movingPerStep;
    state.counters["gliding_bullet_ms_per_step"] = glidingPerStep * 1e3;
    state.counters["ratio_to_gliding"] = ourPerStep / glidingPerStep;
    const double inFrame =
        (phases.poses + phases.simulation) / static_cast<double>(std::max(1l, phases.steps));
    state.counters["bullet_in_frame_ms_per_step"] = inFrame * 1e3;
    state.counters["ratio_bullet_in_frame"] = inFrame / bulletPerStep;
    state.counters["ours_ms_per_step"] = (ourPerStep - inFrame) * 1e3;
    // Our own phases of the step, each apart.
    const auto perStep = [&](double seconds) {
        return seconds * 1e3 / static_cast<double>(std::max(1l, phases.steps));
    };
    state.counters["records_ms_per_step"] = perStep(phases.records);
    state.counters["resting_ms_per_step"] = perStep(phases.resting);
    state.counters["write_back_ms_per_step"] = perStep(phases.writeBack);
    state.counters["triggers_ms_per_step"] = perStep(phases.triggers);
    state.counters["bodies"] = still.bodies;
    state.counters["kinematic"] = static_cast<double>(still.followers.size());
    state.counters["statics"] = still.statics;
}

}  // namespace

BENCHMARK(BM_MatchFrameOverBareBulletStep)->Unit(benchmark::kMillisecond)->Iterations(200);

BENCHMARK_MAIN();
