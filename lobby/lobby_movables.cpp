#include "lobby/lobby_movables.h"

#include <algorithm>

#include "engine/motion/spline_follower.h"
#include "engine/motion/spline_path.h"
#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"
#include "lobby/scenery_random.h"
#include "world/moving_car.h"
#include "world/object_pool.h"
#include "world/walking_character.h"

namespace sinkhole {

namespace {

constexpr float kCarSpeed = 15.0f;  // world units per second

template <class T>
int RandomIndex(const std::vector<T>& list) {
    return SceneryRandom::Range(0, static_cast<int>(list.size()));
}

engine::SplinePath* RandomPath(const std::vector<engine::ObjectRef<engine::SplinePath>>& paths) {
    if (paths.empty()) {
        return nullptr;
    }
    return paths[static_cast<size_t>(RandomIndex(paths))].Get();
}

// The next free copy of `pool` with a path drawn for it. A copy that cannot travel goes straight
// back: without a path it would stand at its pool for ever, holding a place.
template <class Mover>
Mover* TakeTraveller(ObjectPool* pool,
                     const std::vector<engine::ObjectRef<engine::SplinePath>>& paths,
                     engine::SplinePath*& path) {
    engine::GameObject* go = pool ? pool->GetNext() : nullptr;
    if (!go) {
        return nullptr;
    }
    auto* mover = go->GetComponent<Mover>();
    path = RandomPath(paths);
    if (!mover || !path) {
        go->SetActive(false);
        return nullptr;
    }
    return mover;
}

}  // namespace

void LobbyMovables::Start() {
    StartCoroutine(SpawnRoutine());
}

engine::Routine LobbyMovables::SpawnRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{SceneryRandom::Range(3.0f, 6.0f)};
        if (MovingCount() < kMaxMoving) {
            Spawn();
        }
    }
}

int LobbyMovables::MovingCount() {
    // A traveller destroyed or given back to its pool on its way never reaches its end: it
    // must not hold a place.
    std::erase_if(currentMovingObjects, [](const auto& go) { return !go || !go->activeSelf(); });
    return static_cast<int>(currentMovingObjects.size());
}

engine::GameObject* LobbyMovables::Spawn() {
    return SceneryRandom::value() < 0.5f ? SpawnCharacter() : SpawnCar();
}

engine::GameObject* LobbyMovables::SpawnCharacter() {
    engine::SplinePath* path = nullptr;
    auto* w = TakeTraveller<WalkingCharacter>(references.walkingCharacterPool.Get(),
                                              references.characterSplines, path);
    if (!w) {
        return nullptr;
    }
    w->ResetObject();
    w->SetSpline(path);
    w->SetWalkDirection(1);
    w->SetAnimationIndex(RandomIndex(w->references.animations));
    w->SetSkinIndex(RandomIndex(w->references.skins));
    w->SetXOffset(SceneryRandom::Range(-1.5f, 1.5f));
    Depart(w->gameObject(), w->references.splineController.Get());
    return &w->gameObject();
}

engine::GameObject* LobbyMovables::SpawnCar() {
    engine::SplinePath* path = nullptr;
    auto* car =
        TakeTraveller<MovingCar>(references.movingCarPool.Get(), references.carSplines, path);
    if (!car) {
        return nullptr;
    }
    car->SetSpline(path);
    car->SetSkinIndex(RandomIndex(car->references.skins));
    car->SetXOffset(SceneryRandom::Range(-0.5f, 0.5f));
    car->SetSpeed(kCarSpeed);
    car->ResetObject();
    Depart(car->gameObject(), car->references.splineController.Get());
    return &car->gameObject();
}

void LobbyMovables::Depart(engine::GameObject& go, engine::SplineFollower* follower) {
    currentMovingObjects.emplace_back(&go);
    if (!follower) {
        return;
    }
    // A copy that comes back to the path it took last time would otherwise go on from where
    // it left it, at the end.
    follower->SetPercent(0.0f);
    // Pooled copies come back again and again: one listener per follower is enough.
    std::erase_if(_listenedTo, [](const auto& f) { return !f; });
    if (std::any_of(_listenedTo.begin(), _listenedTo.end(),
                    [follower](const auto& f) { return f.Get() == follower; })) {
        return;
    }
    _listenedTo.emplace_back(follower);
    engine::ObjectRef<LobbyMovables> self(this);
    engine::ObjectRef<engine::GameObject> traveller(&go);
    follower->onEndReached.push_back([self, traveller] {
        if (LobbyMovables* m = self.Get()) {
            m->OnPathEnd(traveller.Get());
        }
    });
}

void LobbyMovables::OnPathEnd(engine::GameObject* traveller) {
    const auto it =
        std::find_if(currentMovingObjects.begin(), currentMovingObjects.end(),
                     [traveller](const auto& go) { return go && go.Get() == traveller; });
    if (it == currentMovingObjects.end()) {
        return;
    }
    currentMovingObjects.erase(it);
    traveller->SetActive(false);
}

void LobbyMovables::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("walkingCharacterPool", references.walkingCharacterPool);
        r.Ref("movingCarPool", references.movingCarPool);
        r.Ref("characterSplines", references.characterSplines);
        r.Ref("carSplines", references.carSplines);
    });
}

}  // namespace sinkhole
