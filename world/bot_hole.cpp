#include "world/bot_hole.h"

#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "world/falling_object.h"

namespace sinkhole {

using engine::Transform;
using engine::Vector3;

namespace {
// Holes closer than this (squared) make a bot flee.
constexpr float kAroundSqr = 25.0f;
// A dead bot heads for one far object this long before it picks another.
constexpr float kRoamSeconds = 5.0f;
// A bot that steers for this long without moving farther than the radius is stuck.
constexpr float kStuckSeconds = 2.0f;
constexpr float kStillRadiusSqr = 0.05f * 0.05f;
// Steps further apart than this are separate spells of steering.
constexpr float kStepGap = 0.5f;
// How long a stuck bot leaves the object it was after out of its searches.
constexpr float kShunSeconds = 10.0f;
}  // namespace

void BotHole::Start() {
    _hole.Reset(gameObject().GetComponent<Hole>());
    if (Hole* h = _hole.Get()) {
        h->IsBot = true;
    }
    _cachedTransform = &transform();
}

GameManager* BotHole::RunningMatch() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->HasGameStarted() && !gm->HasGameEnded() ? gm : nullptr;
}

float BotHole::Now() {
    return engine::Time::time();
}

FallingObject* BotHole::ObjectOf(Transform* t) {
    return t ? t->gameObject().GetComponent<FallingObject>() : nullptr;
}

float BotHole::SqrDistanceTo(Vector3 p) const {
    return (p - _cachedTransform->position()).SqrMagnitude();
}

void BotHole::MoveTowards(Vector3 goal) {
    Hole* h = _hole.Get();
    if (!h || !_cachedTransform) {
        return;
    }
    const float step = engine::Time::deltaTime() * h->Speed() * _sensitivity;
    const Vector3 from = _cachedTransform->position();
    const Vector3 delta = goal - from;
    const float dist = delta.Magnitude();
    Vector3 to = (dist <= step || dist == 0.0f) ? goal : from + delta * (step / dist);
    // The distance is measured in three dimensions, but a hole stays on its own ground height.
    to.y = from.y;
    _cachedTransform->SetPosition(to);
    NoteProgress(to);
}

void BotHole::NoteProgress(Vector3 at) {
    const float now = Now();
    const bool spell = _lastStep >= 0.0f && now - _lastStep <= kStepGap;
    _lastStep = now;
    if (!spell || (at - _stillAt).SqrMagnitude() > kStillRadiusSqr) {
        _stillAt = at;
        _stillSince = now;
        return;
    }
    if (now - _stillSince < kStuckSeconds) {
        return;
    }
    _stillSince = now;
    _shunned.Reset(target ? targetObject.Get() : ObjectOf(farTarget.Get()));
    _shunnedUntil = now + kShunSeconds;
    // Every controller drops a goal whose timer has run out, and chooses again.
    changeTargetTimer = now - 1.0f;
}

Transform* BotHole::FindTarget(Bias bias) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !_hole || !_cachedTransform) {
        return nullptr;
    }
    // The listing holds each object's threshold and transform: the search touches no object.
    const auto& objects = gm->ListedFallingObjects();
    if (objects.empty()) {
        return nullptr;
    }
    const Vector3 here = _cachedTransform->position();
    auto sqr = [&here](const GameManager::ListedFallingObject& listed) {
        return (listed.Position() - here).SqrMagnitude();
    };
    const int size = _hole->Size();
    // The first object seeds the search even when the bot cannot take it, so it may set the
    // radius of the random pick below.
    FallingObject* best = objects.front().object;
    float bestSqr = sqr(objects.front());
    // Each eligible object's distance is worked out once, for the search and the pick.
    _eligible.clear();
    const FallingObject* shunned = Now() < _shunnedUntil ? _shunned.Get() : nullptr;
    for (const auto& listed : objects) {
        // Bots have their own size threshold per object, apart from the one that makes it fall.
        if (listed.botSizeRequired > size || (shunned && listed.object == shunned)) {
            continue;
        }
        FallingObject* fo = listed.object;
        const float d = sqr(listed);
        _eligible.push_back({fo, d});
        if (!best || (bias == Bias::Nearest ? d < bestSqr : d > bestSqr)) {
            best = fo;
            bestSqr = d;
        }
    }
    if (!best) {
        return nullptr;
    }
    // Near-equal candidates are picked at random so that bots do not all queue for one object.
    _candidates.clear();
    if (bias == Bias::Nearest) {
        const float limit = bestSqr + static_cast<float>(engine::Random::Range(200, 500));
        for (const Distance& e : _eligible) {
            if (e.sqr < limit) {
                _candidates.push_back(e.object);
            }
        }
    } else {
        const float limit = bestSqr - engine::Random::Range(150.0f, 500.0f);
        for (const Distance& e : _eligible) {
            if (e.sqr > limit) {
                _candidates.push_back(e.object);
            }
        }
    }
    if (_candidates.empty()) {
        return nullptr;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(_candidates.size()));
    return &_candidates[static_cast<size_t>(pick)]->CachedTransform();
}

Transform* BotHole::FindClosestTarget() {
    return FindTarget(Bias::Nearest);
}

Transform* BotHole::FindFurthestTarget() {
    return FindTarget(Bias::Farthest);
}

bool BotHole::AreHoleAround() {
    GameManager* gm = GameManager::Instance();
    Hole* self = _hole.Get();
    if (!gm || !self || !_cachedTransform) {
        return false;
    }
    for (const auto& ref : gm->Holes()) {
        Hole* h = ref.Get();
        if (!h || h == self || h->IsDead() || h->Size() == self->Size()) {
            continue;
        }
        if (SqrDistanceTo(h->transform().position()) < kAroundSqr) {
            return true;
        }
    }
    return false;
}

void BotHole::PursueTarget(bool& runAway, Flight flight) {
    MoveTowards(target->position());
    if (Expired(changeTargetTimer)) {
        target.Reset();
        runAway = false;
    }
    // Once fleeing, further holes are ignored until the flight's timer runs out.
    if (!runAway && AreHoleAround()) {
        target.Reset(FindFurthestTarget());
        if (Transform* t = target.Get()) {
            if (flight.retarget) {
                targetObject.Reset(ObjectOf(t));
            }
            changeTargetTimer = Now() + engine::Random::Range(flight.minSeconds, flight.maxSeconds);
            runAway = true;
        }
    }
}

bool BotHole::TakeTarget(Transform* t, float minSeconds, float maxSeconds) {
    target.Reset(t);
    if (!t) {
        return false;
    }
    targetObject.Reset(ObjectOf(t));
    changeTargetTimer = Now() + engine::Random::Range(minSeconds, maxSeconds);
    return true;
}

void BotHole::GoToFurthestTarget() {
    if (!farTarget) {
        farTarget.Reset(FindFurthestTarget());
        if (farTarget) {
            changeTargetTimer = Now() + kRoamSeconds;
        }
    }
    if (Transform* t = farTarget.Get()) {
        MoveTowards(t->position());
        if (Expired(changeTargetTimer)) {
            farTarget.Reset();
        }
    }
}

}  // namespace sinkhole
