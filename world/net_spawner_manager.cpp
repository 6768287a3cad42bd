/*
 * Feeds traffic into a running match, one wave at a time. Update passes three gates (wave count,
 * match state, clock), then takes a random draw from each traffic manager and hands it to the
 * matching spawn method. That method makes an instance under this object and applies the draw to
 * it, looking up the path index in the list of the manager the draw came from. A wave is counted
 * even when a prefab is unset and nothing appears.
 */
#include "world/net_spawner_manager.h"

#include <fmt/format.h>

#include "core/current_mode_rules.h"
#include "core/game_manager.h"
#include "engine/log/logger.h"
#include "engine/math/random.h"
#include "engine/motion/spline_path.h"
#include "engine/runtime.h"
#include "engine/scene/prefab.h"
#include "engine/time/time.h"
#include "world/moving_car.h"
#include "world/walking_character.h"

namespace sinkhole {

namespace {

// Null for an index outside the list, negative ones included, so a bad index in a draw gives a
// null path instead of a read past the end.
template <class T>
T* At(const std::vector<engine::ObjectRef<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get()
                                                       : nullptr;
}

}  // namespace

void NetSpawnerManager::Start() {
    _nextSpawnTime = 5.0f;
}

void NetSpawnerManager::Update() {
    // Tested before the increment: with maxCount 10, waves run while count is 0 to 10 and stop
    // once it is 11.
    if (count > maxCount) {
        return;
    }
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->HasGameStarted() || gm->HasGameEnded() || !CharactersManager::Instance() ||
        !CurrentModeRules().traffic) {
        return;
    }
    const float now = engine::Time::time();
    if (now - _nextSpawnTime <= 0.0f) {
        return;
    }
    SpawnCharacter(CharactersManager::Instance()->GetRandomCharacter());
    if (CarManager* cars = CarManager::Instance()) {
        SpawnCar(cars->GetRandomCar());
    }
    ++count;
    engine::Runtime::Get().log().Write(fmt::format("{}", count));
    // Counted from now, not from the time that was due, so a delay is never made up by a burst: a
    // wave due at 5.0 that runs at 8.0 and draws 2.0 sets the next to 10.0.
    _nextSpawnTime = now + engine::Random::Range(1.0f, 3.0f);
}

// Arena traffic is prepared like pooled traffic (ResetObject), so that it listens to its body
// and can be swallowed, and it joins its path at the drawn place with the drawn sideways offset
// rather than all at the path's start.
engine::GameObject* NetSpawnerManager::SpawnCharacter(
    const CharactersManager::CharacterSpawnInfos& infos) {
    if (!walkingCharacterPre) {
        return nullptr;
    }
    engine::GameObject* go = engine::Runtime::Get().Instantiate(*walkingCharacterPre, &transform());
    auto* w = go ? go->GetComponent<WalkingCharacter>() : nullptr;
    // The instance already exists here, so it is handed back as it is, without a path.
    if (!w) {
        return go;
    }
    engine::SplinePath* path = nullptr;
    if (const CharactersManager* cm = CharactersManager::Instance()) {
        path = At(cm->references.splines, infos.splineIndex);
    }
    w->ResetObject();
    w->SetSkinIndex(infos.skinIndex);
    w->SetInitialPosition(infos.initialPosition);
    w->SetXOffset(infos.xOffset);
    w->SetSpline(path);
    w->SetWalkDirection(infos.walkDirection);
    w->SetAnimationIndex(infos.animationIndex);
    w->SetSpline(path);
    return go;
}

engine::GameObject* NetSpawnerManager::SpawnCar(const CarManager::CarSpawnInfos& infos) {
    if (!movingCarPre) {
        return nullptr;
    }
    engine::GameObject* go = engine::Runtime::Get().Instantiate(*movingCarPre, &transform());
    auto* car = go ? go->GetComponent<MovingCar>() : nullptr;
    if (!car) {
        return go;
    }
    engine::SplinePath* path = nullptr;
    if (const CarManager* cm = CarManager::Instance()) {
        path = At(cm->references.splines, infos.splineIndex);
    }
    car->ResObj();
    car->SetSkinIndex(infos.carIndex);
    car->ResetObject();
    car->SetXOffset(infos.xOffset);
    car->SetSpeed(infos.speed);
    car->SetSpline(path);
    return go;
}

void NetSpawnerManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("maxCount", maxCount);
    v.Field("walkingCharacterPre", walkingCharacterPre);
    v.Field("movingCarPre", movingCarPre);
}

}  // namespace sinkhole
