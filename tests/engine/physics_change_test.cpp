// Whatever way game code changes a collider or a body, the change reaches Bullet at the next
// step: poses, parents, scales, shape and body fields, on statics and on parked bodies alike.
// After one step Bullet's boxes and body settings must agree with the scene again.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_slots.h"
#include "physics_fixture.h"

using namespace engine;
using testing_support::PhysicsFixture;

namespace {

// Each table case runs through the same cycle on this one fixture: Build, a change, one step,
// Disagreements, Clear. The pointers are valid only between Build and Clear, since the next Build
// assigns them afresh.
struct PhysicsChanges : PhysicsFixture {
    GameObject* frame = nullptr;  // empty parent of the static box
    GameObject* fixed = nullptr;  // static box under `frame`
    GameObject* other = nullptr;  // another empty parent
    GameObject* body = nullptr;   // parked body, a box with a second box on a child
    GameObject* part = nullptr;   // the child box of `body`

    GameObject* ground = nullptr;

    // Boxes are placed in world coordinates before they get their parents, and the later checks
    // rely on them staying there: the ray at x = 20 must still find Fixed. ASSERT_TRUE at the end
    // needs a function that returns void.
    void Build() {
        ground = Ground();
        frame = rt.CreateObject("Frame");
        frame->transform().SetPosition({20, 0, 0});
        fixed = Box("Fixed", {20, 0.5f, 0}, {1, 1, 1}, "Ground", false);
        fixed->transform().SetParent(&frame->transform());
        other = rt.CreateObject("Other");
        other->transform().SetPosition({30, 0, 5});
        body = Box("Body", {-20, 0.5f, 0}, {1, 1, 1}, "OnTable", true);
        part = Box("Part", {-19, 0.5f, 0}, {1, 1, 1}, "OnTable", false);
        part->transform().SetParent(&body->transform());
        // Putting the body to sleep and then stepping is what brings it to the parked state. The
        // assertion below guards this, as the parked cases would otherwise change a body that is
        // still being simulated.
        body->GetComponent<Rigidbody>()->Sleep();
        Steps(40);
        ASSERT_TRUE(detail::SlotAccess::Of(*Rb())->parked);
    }
    // Everything gone, for the next case to start from nothing.
    void Clear() {
        // `fixed` is not listed because by then it hangs under `frame`, `other` or `body`,
        // depending on the case, and goes with that parent.
        for (GameObject* go : {ground, frame, other, body, part}) {
            rt.Destroy(go);
        }
        rt.DestroyPendingNow();
    }
    Rigidbody* Rb() const { return body->GetComponent<Rigidbody>(); }
    static BoxCollider* BoxOf(GameObject* go) { return go->GetComponent<BoxCollider>(); }
    // The slot is looked up on each call and never kept, so a check made after the step sees the
    // body the slot holds then.
    const btRigidBody& Bullet() const { return *detail::SlotAccess::Of(*Rb())->body; }

    // Where Bullet has each collider against where the scene has it; empty when they agree.
    std::string Disagreements() {
        // Names are gathered instead of stopping at the first mismatch, so a failed comparison
        // with "" prints each object that is off.
        std::string out;
        auto near = [](const btVector3& a, Vector3 b) {
            return std::abs(a.x() - b.x) < 1e-3f && std::abs(a.y() - b.y) < 1e-3f &&
                   std::abs(a.z() - b.z) < 1e-3f;
        };
        auto compare = [&](const std::string& name, const btCollisionObject& o, Vector3 min,
                           Vector3 max) {
            btVector3 bmin, bmax;
            // The box is computed from the object's present shape and transform, not read from the
            // broadphase, so both a stale shape and a stale pose show up here.
            o.getCollisionShape()->getAabb(o.getWorldTransform(), bmin, bmax);
            if (!near(bmin, min) || !near(bmax, max)) {
                out += name + " ";
            }
        };
        for (GameObject* go : {fixed, body, part}) {
            const Collider* c = go->GetComponent<Collider>();
            const detail::ColliderSlot* s = detail::SlotAccess::Of(*c);
            // A collider with an owner is part of a body and has no box of its own to compare. The
            // test is made anew on each call, so a part taken out of its body is compared alone,
            // and a static put into the body moves to the check below.
            if (!s || s->owner || !s->object) {
                continue;  // bodies are compared whole below
            }
            compare(go->name(), *s->object, c->bounds().min(), c->bounds().max());
        }
        // The body's box is the box around its parts (it stands straight).
        const detail::BodySlot* b = detail::SlotAccess::Of(*Rb());
        // Starts from the first child, so the list must not be empty; an empty box at the origin
        // would stretch the result. As built, Body and Part are centred at x = -20 and -19, each 1
        // wide, so the union runs from -20.5 to -18.5.
        Bounds box = b->children.front()->collider->bounds();
        for (const detail::ColliderSlot* s : b->children) {
            box.Encapsulate(s->collider->bounds());
        }
        compare("Body", *b->body, box.min(), box.max());
        return out;
    }
};

}  // namespace

TEST_F(PhysicsChanges, EveryWayOfChangingAColliderReachesBulletAtTheNextStep) {
    struct Case {
        const char* change;
        // Takes the fixture as an argument because the table is made before the first Build: the
        // object pointers must be read when the change is applied.
        std::function<void(PhysicsChanges&)> apply;
    };
    const Case cases[] = {
        {"static moved",
         [](PhysicsChanges& f) {
             f.fixed->transform().SetPosition({23, 0.5f, 1});
         }},
        {"static's parent moved",
         [](PhysicsChanges& f) {
             f.frame->transform().SetPosition({24, 0, -2});
         }},
        {"static's parent turned",
         [](PhysicsChanges& f) {
             // The offset has to come first. Centred on the parent's axis, a unit cube turned by
             // 90 degrees fills the same box, and a missed update would go unseen. With x = 2 the
             // turn swings the cube from the x axis onto the z axis.
             f.fixed->transform().SetLocalPosition({2, 0.5f, 0});
             f.frame->transform().SetRotation(Quaternion::Euler({0, 90, 0}));
         }},
        {"static's parent scaled",
         [](PhysicsChanges& f) {
             // The cube keeps its centre at x = 20 but must now span 18.5 to 21.5 in x and -1 to 1
             // in z.
             f.frame->transform().SetLocalScale({3, 1, 2});
         }},
        {"static moved to another parent",
         [](PhysicsChanges& f) { f.fixed->transform().SetParent(&f.other->transform(), false); }},
        {"static resized",
         [](PhysicsChanges& f) {
             // The field is written directly and no call on the collider follows, so the step
             // itself has to find the change.
             BoxOf(f.fixed)->size = {3, 1, 2};
         }},
        {"static's centre moved",
         [](PhysicsChanges& f) {
             BoxOf(f.fixed)->center = {0, 0, 2};
         }},
        {"static's centre moved by a sum",
         [](PhysicsChanges& f) {
             BoxOf(f.fixed)->center += Vector3{1, 0, 0};
         }},
        {"parked body moved",
         [](PhysicsChanges& f) {
             f.body->transform().SetPosition({-26, 0.5f, 3});
         }},
        {"parked body scaled",
         [](PhysicsChanges& f) {
             f.body->transform().SetLocalScale({1, 1, 2});
         }},
        {"part moved within its parked body",
         [](PhysicsChanges& f) {
             // Part goes from beside Body in x to beside it in z, so the union must shrink to 1 in
             // x and grow to 2 in z.
             f.part->transform().SetLocalPosition({0, 0, 1});
         }},
        {"part scaled within its parked body",
         [](PhysicsChanges& f) {
             f.part->transform().SetLocalScale({1, 1, 3});
         }},
        {"part of the parked body resized",
         [](PhysicsChanges& f) {
             BoxOf(f.part)->size = {1, 1, 2};
         }},
        {"part taken out of its body",
         [](PhysicsChanges& f) { f.part->transform().SetParent(&f.other->transform(), false); }},
        {"static put into the parked body",
         [](PhysicsChanges& f) { f.fixed->transform().SetParent(&f.body->transform(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Build();
        // Agreement before the change ties any later mismatch to this case.
        ASSERT_EQ(Disagreements(), "");
        c.apply(*this);
        Steps(1);
        EXPECT_EQ(Disagreements(), "");
        Clear();
    }
}

TEST_F(PhysicsChanges, BodyAndColliderFieldsReachAParkedBodyAtTheNextStep) {
    struct Case {
        const char* field;
        std::function<void(PhysicsChanges&)> apply;
        // Must be false right after Build and true one step after `apply`; a check that already
        // held would prove nothing.
        std::function<bool(PhysicsChanges&)> applied;
    };
    // Nothing solid left where the static box stood, above the ground.
    const auto gone = [](PhysicsChanges&) {
        // The ray starts at y = 5 and ends at 0.4. It meets a solid box, whose top is at 1, but
        // stops short of the ground at 0, so any hit means the box is still there.
        return !Physics::Raycast({20, 5, 0}, {0, -1, 0}, 4.6f, kAllLayers);
    };
    // Expected values are in Bullet's own terms: mass, for example, is read back as its inverse,
    // so 4 becomes 0.25.
    const Case cases[] = {
        {"mass", [](PhysicsChanges& f) { f.Rb()->mass = 4.0f; },
         [](PhysicsChanges& f) { return std::abs(f.Bullet().getInvMass() - 0.25f) < 1e-6f; }},
        {"isKinematic", [](PhysicsChanges& f) { f.Rb()->isKinematic = true; },
         [](PhysicsChanges& f) { return f.Bullet().isKinematicObject(); }},
        {"useGravity", [](PhysicsChanges& f) { f.Rb()->useGravity = false; },
         [](PhysicsChanges& f) { return f.Bullet().getGravity().length() == 0.0f; }},
        {"drag", [](PhysicsChanges& f) { f.Rb()->drag = 2.0f; },
         [](PhysicsChanges& f) {
             // Bullet multiplies velocity by (1 - damping) to the power of the time step. Damping
             // of 1 - exp(-drag) therefore gives exp(-drag * dt): with drag 2 the setting is about
             // 0.865, and one 0.02 s step keeps about 96% of the speed.
             return std::abs(f.Bullet().getLinearDamping() - (1.0f - std::exp(-2.0f))) < 1e-6f;
         }},
        {"angularDrag", [](PhysicsChanges& f) { f.Rb()->angularDrag = 3.0f; },
         [](PhysicsChanges& f) {
             return std::abs(f.Bullet().getAngularDamping() - (1.0f - std::exp(-3.0f))) < 1e-6f;
         }},
        {"constraints", [](PhysicsChanges& f) { f.Rb()->constraints |= kFreezeRotation; },
         [](PhysicsChanges& f) { return f.Bullet().getAngularFactor().length() == 0.0f; }},
        {"isTrigger of a part",
         [](PhysicsChanges& f) { f.part->GetComponent<Collider>()->isTrigger = true; },
         [](PhysicsChanges& f) {
             const auto* s = detail::SlotAccess::Of(*f.part->GetComponent<Collider>());
             // A trigger part leaves the body's compound and gets an object of its own without
             // contact response, so the body's children drop from two to one.
             return s->object && !s->object->hasContactResponse() &&
                    detail::SlotAccess::Of(*f.Rb())->children.size() == 1;
         }},
        {"isTrigger of a static",
         [](PhysicsChanges& f) { f.fixed->GetComponent<Collider>()->isTrigger = true; }, gone},
        {"static collider disabled",
         [](PhysicsChanges& f) { f.fixed->GetComponent<Collider>()->SetEnabled(false); }, gone},
        {"static's parent deactivated", [](PhysicsChanges& f) { f.frame->SetActive(false); }, gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Build();
        ASSERT_FALSE(c.applied(*this));
        c.apply(*this);
        Steps(1);
        EXPECT_TRUE(c.applied(*this));
        // Changing a field must not disturb the geometry either. A static that no longer has a
        // slot or an object is passed over by the comparison.
        EXPECT_EQ(Disagreements(), "");
        Clear();
    }
}
