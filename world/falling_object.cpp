#include "world/falling_object.h"

#include <algorithm>
#include <cmath>

#include "core/formulas.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/match_events.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "world/moving_car.h"
#include "world/walking_character.h"

namespace sinkhole {

namespace {
// The holes' size levels.
constexpr int kLowestSize = 1;
constexpr int kHighestSize = 20;
// Far above any prop's worth, and low enough that a whole city's points add up within an int.
constexpr int kMostPoints = 10000;

// A spot counts as free when the object's box, shrunk by this much on every side, meets
// nothing solid (world units): a neighbour it only touches does not take the spot.
constexpr float kSpotClearance = 0.05f;
// Candidate spots beside the saved pose: eight directions at one and two of the object's
// widths, nearest first.
constexpr int kSpotDirections = 8;
constexpr int kSpotRings = 2;

bool Within(const engine::Transform* t, const engine::Transform& root) {
    for (; t; t = t->parent()) {
        if (t == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

void FallingObject::Awake() {
    const int onTable = engine::LayerTable::Lookup("OnTable");
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>()) {
        c->gameObject().SetTag("FallingObject");
        // A negative lookup leaves the colliders on the layers they already had.
        if (onTable >= 0) {
            c->gameObject().SetLayer(onTable);
        }
    }
    // The colours are read before SetTransparent can overwrite them, because these entries are
    // what it writes back when the object turns opaque again.
    _baseMaterials.clear();
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        _baseMaterials.push_back({engine::ObjectRef<engine::MeshRenderer>(r), r->color});
    }
    _isTransparent = false;
}

void FallingObject::Start() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->RegisterDynamicallyFallingObject(this);
        // The pose is local, so a respawned object stands correctly even if its parent has been
        // moved or turned since. Without a GameManager no pose is saved and Respawn leaves the
        // object where it ended up.
        _savedPosition = transform().localPosition();
        _savedRotation = transform().localRotation();
        _poseSaved = true;
    }
    // The map stands its objects where they rest: simulating thousands of them settling while
    // the match loads costs time and moves nothing. Traffic and objects the placer holds are
    // kinematic and stay as they are.
    if (!IsTraffic()) {
        for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
            if (!body->isKinematic) {
                body->Sleep();
            }
        }
    }
}

void FallingObject::OnDestroy() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->UnregisterDynamicallyFallingObject(this);
    }
}

void FallingObject::SetSizeRequired(int s) {
    _sizeRequired = s;
    Relist();
}

void FallingObject::SetBotSizeRequired(int s) {
    _botSizeRequired = s;
    Relist();
}

void FallingObject::SetPoints(int p) {
    _points = p;
    Relist();
}

void FallingObject::Relist() const {
    if (GameManager* gm = GameManager::Instance()) {
        gm->Relist(*this);
    }
}

void FallingObject::VisitFields(engine::FieldVisitor& v) {
    v.Field("sizeRequired", _sizeRequired, kLowestSize, kHighestSize);
    v.Field("botSizeRequired", _botSizeRequired, kLowestSize, kHighestSize);
    v.Field("points", _points, 0, kMostPoints);
}

void FallingObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("PipeBottom")) {
        return;
    }
    // The latest pipe entered wins: a second hole's PipeBottom replaces the first as the one to be
    // rewarded.
    if (Hole* h = other.gameObject().GetComponentInParent<Hole>(true)) {
        _capturedBy.Reset(h);
    }
}

void FallingObject::OnTriggerExit(engine::Collider& other) {
    // No capture is required here: an object that leaves the pipe without one is still destroyed,
    // but nobody is paid.
    if (other.gameObject().CompareTag("PipeDestroy") && !_isDestroyed) {
        DestroyObject();
    }
}

void FallingObject::SetFallable(bool state) {
    // A listener may subscribe another; call the ones present now.
    const auto listeners = OnFallableStateChange;
    for (const auto& l : listeners) {
        if (l.fn) {
            l.fn(state);
        }
    }
}

bool FallingObject::RemoveFallableListener(const std::string& owner) {
    for (auto it = OnFallableStateChange.rbegin(); it != OnFallableStateChange.rend(); ++it) {
        if (it->owner == owner) {
            // A reverse iterator's base() lies one past its element, so the step forward is needed
            // to erase the match itself. With listeners A, B, A, removing A finds index 2, and
            // std::next(it).base() points at index 2 as well.
            OnFallableStateChange.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

bool FallingObject::IsTraffic() const {
    const engine::Transform* parent = transform().parent();
    // Just the direct parent is checked, so a mover must sit exactly one level above this object.
    return parent && (parent->gameObject().GetComponent<WalkingCharacter>() ||
                      parent->gameObject().GetComponent<MovingCar>());
}

void FallingObject::DisableObject() {
    if (IsTraffic()) {
        transform().parent()->gameObject().SetActive(false);
    } else {
        gameObject().SetActive(false);
    }
}

void FallingObject::DestroyObject() {
    if (Hole* h = _capturedBy.Get()) {
        MatchEvents::Send(match_event::Swallowed{
            h->isLocalPlayer, std::clamp(SizeRequired(), 1, 20), h->transform().position()});
        const int amount = Formulas::GetXpPerPoint(Points());
        h->AddPoints(amount);
        h->AddXp(amount);
        h->CountSwallowed(IsTraffic());
        _capturedBy.Reset();
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->UnregisterDynamicallyFallingObject(this);
    }
    _isDestroyed = true;
    SetAvtiveObj();
    // Traffic clears the flag: a swallowed mover has left its path for good, and coming back
    // under a carrier that no longer drives would leave a free body standing in the street.
    if (_canRespawn) {
        Invoke("Respawn", DELAY_TO_RESPAWN, [this] { Respawn(); });
    }
}

void FallingObject::Respawn() {
    gameObject().SetActive(true);
    _isDestroyed = false;
    if (_poseSaved) {
        transform().SetLocalPosition(_savedPosition);
        transform().SetLocalRotation(_savedRotation);
        MoveToFreeSpot();
    }
    _placedAt = transform().position();
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->RegisterDynamicallyFallingObject(this);
    }
}

bool FallingObject::SolidBox(engine::Bounds& box) const {
    bool any = false;
    for (const engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>()) {
        if (c->isTrigger) {
            continue;
        }
        if (any) {
            box.Encapsulate(c->bounds());
        } else {
            box = c->bounds();
        }
        any = true;
    }
    return any;
}

bool FallingObject::SpotIsFree(const engine::Bounds& box, engine::Vector3 offset) const {
    const int solid = engine::LayerMask::GetMask({"Default", "Wall", "OnTable"});
    const engine::Vector3 half = box.extents() - engine::Vector3::One() * kSpotClearance;
    if (half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) {
        return true;
    }
    for (engine::Collider* c : engine::Physics::OverlapBox(box.center() + offset, half,
                                                           engine::Quaternion::Identity(), solid)) {
        if (!Within(&c->transform(), transform())) {
            return false;
        }
    }
    return true;
}

void FallingObject::MoveToFreeSpot() {
    // Something may have come to rest where the object stood (another object that respawned,
    // or one pushed there); coming back inside it would throw both apart or lift one onto the
    // other. The nearest free spot beside the pose is taken, or the pose itself when none is.
    engine::Bounds box;
    if (!SolidBox(box) || SpotIsFree(box, {})) {
        return;
    }
    const float step = std::max(box.size().x, box.size().z);
    for (int ring = 1; ring <= kSpotRings; ++ring) {
        for (int i = 0; i < kSpotDirections; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSpotDirections;
            const engine::Vector3 offset{std::cos(a) * step * static_cast<float>(ring), 0.0f,
                                         std::sin(a) * step * static_cast<float>(ring)};
            if (SpotIsFree(box, offset)) {
                transform().SetPosition(transform().position() + offset);
                return;
            }
        }
    }
}

void FallingObject::SetAvtiveObj() {
    if (gameObject().activeInHierarchy()) {
        gameObject().SetActive(false);
    }
}

void FallingObject::SetTransparent(bool s, engine::Color seeThrough) {
    if (s == _isTransparent) {
        return;
    }
    _isTransparent = s;
    for (const BaseMaterial& m : _baseMaterials) {
        if (engine::MeshRenderer* r = m.renderer.Get()) {
            r->color = s ? m.material * seeThrough : m.material;
        }
    }
}

}  // namespace sinkhole
