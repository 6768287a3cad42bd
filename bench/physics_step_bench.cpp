// One physics step of an arena-like world: a 600 x 600 ground, resting objects of mixed sizes
// and 20 moving hole volumes (a capture trigger and a ring of pipe walls each), once through our
// physics layer and once as the same world built on bare Bullet with the same settings. The
// difference is what our layer costs: transform sync, pose write-back and trigger callbacks.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/object/game_object.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/runtime.h"

namespace {

// Two worlds are built from one generated item list and one formula for the hole paths, so their
// step times can be compared. Each constructor lays down ground, items and holes, puts the holes
// at their step 0 positions and runs the settling steps, all before timing starts. From then on a
// timed iteration is one Step: advance the counter, move the holes, simulate. Sizes are written
// twice, as full extents for the engine and half extents for Bullet, so a change to one world has
// to be mirrored in the other.
constexpr float kStep = 0.02f;
constexpr int kHoles = 20;
constexpr int kRingWalls = 8;
constexpr float kHoleRadius = 3.0f;
// 400 steps of 0.02 s give the items 8 simulated seconds to come to rest, so the timed steps don't
// measure the initial settling.
constexpr int kSettleSteps = 400;

// A small fixed generator so that both worlds get the same objects.
struct Lcg {
    std::uint32_t s = 12345u;
    float Next() {
        // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
        s = s * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to
        // 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

enum class Kind { Box, Sphere, Cylinder };

struct Item {
    Kind kind;
    float x, z;
    float a, b;  // box: width and height; sphere: radius; cylinder: radius and height
    // Distance from centre to underside, used as the start height so that an item begins exactly
    // on the ground plane at y = 0.
    float HalfHeight() const {
        return kind == Kind::Box ? b * 0.5f : (kind == Kind::Sphere ? a : b * 0.5f);
    }
};

// Lays n items on a square grid centred on the origin. For n = 1000 the side is ceil(31.6) = 32
// and the spacing 560 / 32 = 17.5, so the first item stands at x = -280 + 8.75 = -271.25.
std::vector<Item> MakeItems(int n) {
    Lcg rng;
    std::vector<Item> items;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const float spacing = 560.0f / static_cast<float>(side);
    for (int i = 0; i < n; ++i) {
        Item it{};
        const int row = i / side;
        // The cast relies on Kind having exactly three values counted from 0.
        it.kind = static_cast<Kind>(i % 3);
        it.x = -280.0f + spacing * (static_cast<float>(i % side) + 0.5f);
        it.z = -280.0f + spacing * (static_cast<float>(row) + 0.5f);
        // Half-width or radius in [0.3, 1.5), then height in [0.5, 3). Both are drawn for every
        // kind, spheres included, so the random sequence doesn't depend on the shape.
        it.a = 0.3f + rng.Next() * 1.2f;
        it.b = 0.5f + rng.Next() * 2.5f;
        items.push_back(it);
    }
    return items;
}

// Where hole h is at step s: circles of different radii around the arena.
void HolePose(int h, long step, float& x, float& z) {
    // Position depends on the step number alone, so both worlds have their holes in the same
    // places at equal counts.
    const float t = static_cast<float>(step) * kStep;
    // Radii run from 40 for hole 0 to 230 for hole 19, which stays inside the ground's half-width
    // of 300.
    const float r = 40.0f + 10.0f * static_cast<float>(h);
    const float phase = static_cast<float>(h) * 0.7f;
    // Dividing by the radius gives every hole the same linear speed: hole 0 turns 0.2 rad/s, and
    // each hole covers about 0.16 units per step.
    const float w = 8.0f / r;  // 8 units per second along the circle
    x = r * std::cos(phase + w * t);
    z = r * std::sin(phase + w * t);
}

// ---- through our layer ----------------------------------------------------------------------

struct OurWorld {
    engine::Runtime rt{engine::RuntimeOptions{SINKHOLE_ASSET_DIR, 0}};
    std::vector<engine::GameObject*> holes;
    long step = 0;

    explicit OurWorld(int n) {
        using namespace engine;
        auto& layers = rt.layers();
        GameObject* ground = rt.CreateObject("ground");
        ground->SetLayer(layers.NameToLayer("Ground"));
        // The box is 10 high, so a centre at -5 puts its top face at y = 0.
        ground->transform().SetPosition({0, -5, 0});
        ground->AddComponent<BoxCollider>()->size = {600, 10, 600};
        const int onTable = layers.NameToLayer("OnTable");
        for (const Item& it : MakeItems(n)) {
            GameObject* go = rt.CreateObject("item");
            go->SetLayer(onTable);
            go->transform().SetPosition({it.x, it.HalfHeight(), it.z});
            switch (it.kind) {
                case Kind::Box:
                    go->AddComponent<BoxCollider>()->size = {it.a * 2, it.b, it.a * 2};
                    break;
                case Kind::Sphere:
                    go->AddComponent<SphereCollider>()->radius = it.a;
                    break;
                case Kind::Cylinder: {
                    auto* c = go->AddComponent<CylinderCollider>();
                    c->radius = it.a;
                    c->height = it.b;
                    break;
                }
            }
            go->AddComponent<Rigidbody>()->mass = it.a * it.b;
        }
        for (int h = 0; h < kHoles; ++h) {
            GameObject* hole = rt.CreateObject("hole");
            // Layer names cycle through Hole1 to Hole11, so hole 11 shares a layer with hole 0.
            const int pipe = layers.NameToLayer("Hole" + std::to_string(h % 11 + 1));
            GameObject* capture = rt.CreateObject("capture");
            capture->SetLayer(layers.NameToLayer("Ignore Raycast"));
            // Parented to the hole, as the walls are, so moving the hole's transform carries the
            // whole assembly.
            capture->transform().SetParent(&hole->transform(), false);
            auto* cyl = capture->AddComponent<CylinderCollider>();
            cyl->isTrigger = true;
            cyl->radius = kHoleRadius;
            cyl->height = 4;
            for (int w = 0; w < kRingWalls; ++w) {
                GameObject* wall = rt.CreateObject("pipe");
                wall->SetLayer(pipe);
                wall->transform().SetParent(&hole->transform(), false);
                // Eight walls stand 45 degrees apart. An octagon 3 units from its centre has sides
                // of about 2.49, so walls 2.6 wide overlap slightly and leave no gap.
                const float ang = 6.2831853f * static_cast<float>(w) / kRingWalls;
                wall->transform().SetLocalPosition(
                    {kHoleRadius * std::cos(ang), -10, kHoleRadius * std::sin(ang)});
                // The negative yaw turns the thin x side of the wall to face along the radius; the
                // factor converts radians to degrees.
                wall->transform().SetLocalEulerAngles({0, -ang * 57.29578f, 0});
                wall->AddComponent<BoxCollider>()->size = {0.5f, 20, 2.6f};
            }
            holes.push_back(hole);
        }
        MoveHoles();
        for (int i = 0; i < kSettleSteps; ++i) {
            Step();
        }
    }
    void MoveHoles() {
        for (int h = 0; h < kHoles; ++h) {
            float x = 0, z = 0;
            HolePose(h, step, x, z);
            holes[static_cast<size_t>(h)]->transform().SetPosition({x, 0, z});
        }
    }
    // Holes move before the simulation, so the step works with their new poses.
    void Step() {
        ++step;
        MoveHoles();
        rt.physics().Step(kStep);
    }
};

// ---- bare Bullet ----------------------------------------------------------------------------

struct BareWorld {
    // Declaration order matters: the world holds pointers to the members above it, so they must be
    // built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostCallback;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    // Owns the bodies, ghosts and walls; declared after the shapes so that the objects are
    // destroyed before the shapes they point to.
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Non-owning pointers into objects, with each wall's pose relative to the hole's centre at the
    // same index.
    struct Hole {
        btPairCachingGhostObject* trigger;
        std::vector<btCollisionObject*> walls;
        std::vector<btTransform> wallLocal;
    };
    std::vector<Hole> holes;
    long step = 0;

    // Groups: resting objects, ground, pipe walls, triggers.
    static constexpr int kItems = 1, kGround = 2, kPipe = 4, kTrigger = 8;

    explicit BareWorld(int n) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounding boxes for active objects only, which is why MoveHoles
        // updates the sleeping walls itself.
        world.setForceUpdateAllAabbs(false);
        // Bullet needs this callback to keep each ghost object's own list of overlapping pairs up
        // to date.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);

        auto* groundShape = Keep(std::make_unique<btBoxShape>(btVector3(300, 5, 300)));
        btRigidBody::btRigidBodyConstructionInfo gi(0, nullptr, groundShape);
        gi.m_startWorldTransform.setOrigin(btVector3(0, -5, 0));
        auto ground = std::make_unique<btRigidBody>(gi);
        world.addRigidBody(ground.get(), kGround, kItems);
        objects.push_back(std::move(ground));

        for (const Item& it : MakeItems(n)) {
            btCollisionShape* shape = nullptr;
            switch (it.kind) {
                case Kind::Box:
                    // Bullet takes half extents: the engine's full size {2a, b, 2a} becomes (a, b
                    // / 2, a).
                    shape = Keep(std::make_unique<btBoxShape>(btVector3(it.a, it.b / 2, it.a)));
                    break;
                case Kind::Sphere:
                    shape = Keep(std::make_unique<btSphereShape>(it.a));
                    break;
                case Kind::Cylinder:
                    shape =
                        Keep(std::make_unique<btCylinderShape>(btVector3(it.a, it.b / 2, it.a)));
                    break;
            }
            // At least 0.3 * 0.5 = 0.15, so never 0, which Bullet would treat as a static body.
            const float mass = it.a * it.b;
            btVector3 inertia;
            shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
            ci.m_startWorldTransform.setOrigin(btVector3(it.x, it.HalfHeight(), it.z));
            ci.m_friction = 0.6f;
            ci.m_linearSleepingThreshold = 0.3f;
            ci.m_angularSleepingThreshold = 0.3f;
            auto body = std::make_unique<btRigidBody>(ci);
            world.addRigidBody(body.get(), kItems, kItems | kGround | kTrigger);
            objects.push_back(std::move(body));
        }
        // One cylinder and one wall shape serve all the holes, since a shape carries no pose;
        // these are the halves of the engine world's sizes.
        auto* cyl = Keep(std::make_unique<btCylinderShape>(btVector3(kHoleRadius, 2, kHoleRadius)));
        auto* wallShape = Keep(std::make_unique<btBoxShape>(btVector3(0.25f, 10, 1.3f)));
        for (int h = 0; h < kHoles; ++h) {
            Hole hole;
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(cyl);
            ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet skips a pair when both objects are inactive, so the trigger has to stay
            // active to be tested against sleeping items.
            ghost->setActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(ghost.get(), kTrigger, kItems | kTrigger);
            hole.trigger = ghost.get();
            objects.push_back(std::move(ghost));
            for (int w = 0; w < kRingWalls; ++w) {
                auto wall = std::make_unique<btCollisionObject>();
                wall->setCollisionShape(wallShape);
                wall->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                wall->setActivationState(ISLAND_SLEEPING);
                const float ang = 6.2831853f * static_cast<float>(w) / kRingWalls;
                btTransform local;
                local.setIdentity();
                local.setOrigin(
                    btVector3(kHoleRadius * std::cos(ang), -10, kHoleRadius * std::sin(ang)));
                local.setRotation(btQuaternion(btVector3(0, 1, 0), -ang));
                // A mask of 0 lets the walls pair with nothing; what they cost here is the update
                // of their bounding boxes as they move.
                world.addCollisionObject(wall.get(), kPipe, 0);
                hole.walls.push_back(wall.get());
                hole.wallLocal.push_back(local);
                objects.push_back(std::move(wall));
            }
            holes.push_back(hole);
        }
        MoveHoles();
        for (int i = 0; i < kSettleSteps; ++i) {
            Step();
        }
    }
    // Objects leave the world while they still exist: the vectors and the ghost callback are
    // destroyed before the world, whose own cleanup would otherwise reach freed objects.
    ~BareWorld() {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            world.removeCollisionObject(it->get());
        }
    }
    // Takes ownership and returns a plain pointer, which stays valid when the vector grows because
    // the shape itself doesn't move.
    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> s) {
        shapes.push_back(std::move(s));
        return shapes.back().get();
    }
    // There is no transform hierarchy here, so each wall's pose is composed from the hole's root
    // and its stored local pose.
    void MoveHoles() {
        for (int h = 0; h < kHoles; ++h) {
            float x = 0, z = 0;
            HolePose(h, step, x, z);
            btTransform root;
            root.setIdentity();
            root.setOrigin(btVector3(x, 0, z));
            Hole& hole = holes[static_cast<size_t>(h)];
            hole.trigger->setWorldTransform(root);
            world.updateSingleAabb(hole.trigger);
            for (size_t w = 0; w < hole.walls.size(); ++w) {
                hole.walls[w]->setWorldTransform(root * hole.wallLocal[w]);
                world.updateSingleAabb(hole.walls[w]);
            }
        }
    }
    void Step() {
        ++step;
        MoveHoles();
        // With 0 substeps allowed Bullet doesn't split or interpolate time: it runs exactly one
        // step of the given length.
        world.stepSimulation(kStep, 0);
    }
};

void BM_PhysicsStepOurLayer(benchmark::State& state) {
    // Construction, including the settling steps, happens outside the timed loop.
    OurWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.Step();
    }
    // Reported by both benchmarks, to show whether the two worlds had a similar number of moving
    // bodies when their times are compared.
    state.counters["awake"] = static_cast<double>(w.rt.physics().AwakeBodyCount());
}

void BM_PhysicsStepBareBullet(benchmark::State& state) {
    BareWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.Step();
    }
    int awake = 0;
    for (int i = 0; i < w.world.getNumCollisionObjects(); ++i) {
        const btCollisionObject* o = w.world.getCollisionObjectArray()[i];
        // The type test leaves out the 20 ghosts, which are neither static nor kinematic and never
        // go to sleep, so they would otherwise be counted.
        awake += (!o->isStaticOrKinematicObject() &&
                  o->getInternalType() == btCollisionObject::CO_RIGID_BODY && o->isActive())
                     ? 1
                     : 0;
    }
    state.counters["awake"] = awake;
}

}  // namespace

// The argument is the number of items; both worlds must be given the same values for their rows to
// be comparable.
BENCHMARK(BM_PhysicsStepOurLayer)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBareBullet)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
