// The stepped world skips the look-ahead of sleeping bodies; nothing Bullet computes may change
// for it. The same scene runs in Bullet's own world and in ours: resting boxes fall asleep, a
// ball wakes one through its island, another is woken from outside, and every pose and velocity
// must stay bit for bit the same.
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/dynamics_world.h"

namespace {

struct Scene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape groundShape{btVector3(50, 1, 50)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ballShape{0.3f};
    std::unique_ptr<btCollisionObject> ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit Scene(bool ours) {
        if (ours) {
            world = std::make_unique<engine::detail::DynamicsWorld>(&dispatcher, &broadphase,
                                                                    &solver, &config);
        } else {
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver,
                                                              &config);
        }
        world->setGravity(btVector3(0, -9.81f, 0));
        ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(&groundShape);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(0, -1, 0));
        ground->setWorldTransform(t);
        world->addCollisionObject(ground.get());
        for (int i = 0; i < 4; ++i) {
            Add(boxShape, btVector3(static_cast<float>(i) * 3.0f, 0.5f, 0), 1.0f);
        }
    }
    ~Scene() {
        for (auto& b : bodies) {
            world->removeRigidBody(b.get());
        }
        world->removeCollisionObject(ground.get());
    }

    btRigidBody& Add(btCollisionShape& shape, btVector3 at, float mass) {
        btVector3 inertia;
        shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, &shape, inertia);
        ci.m_startWorldTransform.setIdentity();
        ci.m_startWorldTransform.setOrigin(at);
        ci.m_linearSleepingThreshold = 0.3f;
        ci.m_angularSleepingThreshold = 0.3f;
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        // Damping is applied in the look-ahead: with none, skipping it could not show.
        bodies.back()->setDamping(0.1f, 0.05f);
        world->addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            world->stepSimulation(0.02f, 0);
        }
    }

    // Every number a body holds that the game reads or the next step uses.
    std::vector<float> State() const {
        std::vector<float> out;
        for (const auto& b : bodies) {
            const btTransform& t = b->getWorldTransform();
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    out.push_back(t.getBasis()[r][c]);
                }
                out.push_back(t.getOrigin()[r]);
                out.push_back(b->getLinearVelocity()[r]);
                out.push_back(b->getAngularVelocity()[r]);
            }
            out.push_back(static_cast<float>(b->getActivationState()));
        }
        return out;
    }
};

// The run must really hold sleeping bodies that wake, one through the ball's island and one
// from outside, or the comparison proves nothing.
struct Checks {
    bool slept = false;
    bool wokenByBall = false;
};

Checks Play(Scene& s) {
    Checks c;
    s.Steps(150);
    c.slept = s.bodies[0]->getActivationState() == ISLAND_SLEEPING &&
              s.bodies[2]->getActivationState() == ISLAND_SLEEPING;
    s.Add(s.ballShape, btVector3(0.2f, 3.0f, 0.1f), 0.5f);
    s.Steps(60);
    c.wokenByBall = s.bodies[0]->isActive() && !s.bodies[1]->isActive();
    s.bodies[2]->setLinearVelocity(btVector3(1.5f, 0, 0.5f));
    s.bodies[2]->activate(true);
    s.Steps(200);
    return c;
}

}  // namespace

TEST(DynamicsWorldTest, SleepingBodiesSkippedAheadChangeNothingBulletComputes) {
    Scene bullet(false);
    Scene ours(true);
    Play(bullet);
    const Checks c = Play(ours);
    ASSERT_TRUE(c.slept);
    ASSERT_TRUE(c.wokenByBall);
    const std::vector<float> a = bullet.State();
    const std::vector<float> b = ours.State();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
    EXPECT_GT(ours.bodies[2]->getWorldTransform().getOrigin().x(), 6.1f);
}
