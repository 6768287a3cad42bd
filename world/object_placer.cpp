/*
 * Scatters copies of prefabs at random poses, testing each pose with a hidden probe before a copy
 * is made there. SpawnObjects shares the count among the templates, runs one SpawnObject routine
 * for each, waits for them all and then calls RaiseComplete. The poses come from the caller's
 * delegate, which fills the PositionCheck that the probe's collision component later marks. Copies
 * with a body on their root stay locked until RaiseComplete runs, so a caller that starts
 * SpawnObject by itself has to see to that call.
 */
#include "world/object_placer.h"

#include <fmt/format.h>

#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "engine/scene/prefab.h"
#include "engine/time/routine_scheduler.h"
#include "engine/time/time.h"
#include "world/check_for_collisions.h"
#include "world/physics_object.h"

namespace sinkhole {

namespace {

// Far below the map, where the probe overlaps nothing between tests.
constexpr engine::Vector3 kProbeRest{0.0f, -500.0f, 0.0f};

// The probe only senses: triggers on a kinematic body, every other behaviour switched off (it
// must not register as a swallowable object or be drawn).
void MakeProbe(engine::GameObject& probe) {
    for (engine::Collider* c : probe.GetComponentsInChildren<engine::Collider>(true)) {
        c->isTrigger = true;
    }
    // Added before the loop below, so that a new body is made kinematic along with the prefab's
    // own.
    engine::Rigidbody* body = probe.GetComponent<engine::Rigidbody>();
    if (!body) {
        body = probe.AddComponent<engine::Rigidbody>();
    }
    for (engine::Rigidbody* b : probe.GetComponentsInChildren<engine::Rigidbody>(true)) {
        b->isKinematic = true;
        b->useGravity = false;
    }
    std::vector<engine::GameObject*> stack{&probe};
    while (!stack.empty()) {
        engine::GameObject* go = stack.back();
        stack.pop_back();
        for (const auto& c : go->components()) {
            if (!dynamic_cast<engine::Collider*>(c.get()) &&
                !dynamic_cast<engine::Rigidbody*>(c.get()) &&
                !dynamic_cast<CheckForCollisions*>(c.get())) {
                c->SetEnabled(false);
            }
        }
        for (engine::Transform* child : go->transform().children()) {
            stack.push_back(&child->gameObject());
        }
    }
}

}  // namespace

engine::Routine ObjectPlacer::SpawnObjects(std::vector<engine::PrefabRef> prefabsToSpawn,
                                           Randomizer randomizeDelegate, int spawnCount,
                                           int maximumRetry) {
    // Game time, not the wall clock: the line stays the same from run to run.
    const double start = engine::Time::time();
    // Integer division drops the remainder: 100 over 3 templates gives 33 each, 99 in all, and 5
    // over 8 gives none. The empty case is split off to avoid dividing by zero.
    const int perTemplate =
        prefabsToSpawn.empty() ? 0 : spawnCount / static_cast<int>(prefabsToSpawn.size());
    std::vector<engine::RoutineHandle> running;
    running.reserve(prefabsToSpawn.size());
    for (const engine::PrefabRef& prefab : prefabsToSpawn) {
        // All routines start before the first is awaited, so their waits for physics overlap;
        // awaiting each one here would run the templates one after another.
        running.push_back(StartCoroutine(
            SpawnObject(prefab, randomizeDelegate, perTemplate, maximumRetry, false)));
    }
    for (engine::RoutineHandle h : running) {
        co_await h;
    }
    engine::Runtime::Get().log().Write(
        fmt::format("Time to generate = {}", engine::Time::time() - start));
    RaiseComplete();
}

engine::Routine ObjectPlacer::SpawnObject(engine::PrefabRef prefabToSpawn,
                                          Randomizer randomizeDelegate, int spawnCount,
                                          int maximumRetry, bool allowOverdraw) {
    if (!prefabToSpawn) {
        co_return;
    }
    engine::Runtime& rt = engine::Runtime::Get();
    engine::GameObject* probe =
        rt.Instantiate(*prefabToSpawn, kProbeRest, engine::Quaternion::Identity());
    if (!probe) {
        co_return;
    }
    // Looks at the root alone. Without a collider there, poses are taken untested, so the loop
    // below never waits and never counts a failed try.
    if (!probe->GetComponent<engine::Collider>()) {
        allowOverdraw = true;
    }
    MakeProbe(*probe);
    auto* checker = probe->AddComponent<CheckForCollisions>();
    // The probe can be destroyed while this routine is suspended, and checker with it; test
    // probeRef after every wait before touching checker.
    engine::ObjectRef<engine::GameObject> probeRef(probe);
    // Lives in the coroutine's frame, so the pointer given to Begin stays valid across the waits.
    PositionCheck check;
    int placed = 0;
    int tries = 0;
    // The tries are one budget for the whole template and a success does not refill it: with 25
    // copies wanted and 50 tries, the loop ends at the 25th copy or the 50th collision, whichever
    // comes first.
    while (placed < spawnCount && tries < maximumRetry) {
        check.Reset();
        if (randomizeDelegate) {
            randomizeDelegate(check);
        }
        if (allowOverdraw) {
            check.isColliding = false;
        } else if (probeRef) {
            // The probe's test, run in this routine so that each try costs one physics step.
            checker->Begin(&check);
            // The number of waits is asked for anew on each try, because the routine may stand
            // inside the physics step on one try and outside it on another.
            for (int i = CheckForCollisions::StepsToWait(); i > 0; --i) {
                co_await engine::NextPhysicsStep{};
            }
            if (probeRef) {
                checker->End();
            }
        }
        if (check.isColliding) {
            ++tries;
            continue;
        }
        engine::GameObject* copy =
            rt.Instantiate(*prefabToSpawn, check.randomPosition, check.normalizedRotation);
        if (!copy) {
            break;
        }
        if (copy->GetComponent<engine::Rigidbody>()) {
            auto* po = copy->AddComponent<PhysicsObject>();
            po->LockPhysics();
            // A weak handle rather than the raw pointer, since the copy may be gone by the time
            // completion is raised.
            engine::ObjectRef<PhysicsObject> ref(po);
            onComplete.push_back([ref] {
                if (PhysicsObject* p = ref.Get()) {
                    p->UnlockPhysics();
                }
            });
        }
        // Kept at the pose the probe tested, also when the placer is turned with the map.
        copy->transform().SetParent(&transform(), true);
        placed_.emplace_back(copy);
        ++placed;
    }
    // Reached from every way out of the loop, including a failed copy, so no probe is left behind.
    if (probeRef) {
        rt.Destroy(probeRef.Get());
    }
}

void ObjectPlacer::RaiseComplete() {
    // Iterates over a copy, because a subscriber that adds another would invalidate the loop's
    // iterators; one added meanwhile is not called in this round.
    const auto subscribers = onComplete;
    for (const auto& s : subscribers) {
        if (s) {
            s();
        }
    }
}

}  // namespace sinkhole
