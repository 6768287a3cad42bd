#include "presentation/transparency_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "world/falling_object.h"

namespace sinkhole {

namespace {
// The ray starts as far behind the camera as the hole is in front of it and stops short of the
// hole: the last fifth of the way is never tested.
constexpr float kRayLength = 1.8f;
}  // namespace

void TransparencyManager::Awake() {
    engine::SceneInstance<TransparencyManager>::Set(this);
    mainCamera.Reset(engine::Camera::main());
}

void TransparencyManager::Update() {
    GameManager* gm = GameManager::Instance();
    Hole* hole = gm ? gm->CurrentHole() : nullptr;
    if (!hole) {
        return;
    }
    if (!mainCamera) {
        mainCamera.Reset(engine::Camera::main());  // a camera made after the manager
        if (!mainCamera) {
            return;
        }
    }
    const engine::Vector3 c = mainCamera->transform().position();
    const engine::Vector3 v = hole->transform().position() - c;
    const float m = v.Magnitude();
    // A camera standing on the hole has no direction to look along.
    if (!(m > 0.0f)) {
        return;
    }
    auto& tracked = _currentTransparentObjects;
    const auto hits = engine::Physics::RaycastAll(c - v, v * (1.0f / m), kRayLength * m);
    if (hits.empty()) {
        for (auto& o : tracked) {
            if (FallingObject* f = o.Get()) {
                f->SetTransparent(false);
            }
        }
        tracked.clear();
        return;
    }
    std::vector<FallingObject*> seen;
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider || !hit.collider->gameObject().CompareTag("FallingObject")) {
            continue;
        }
        FallingObject* f = hit.collider->gameObject().GetComponentInParent<FallingObject>();
        if (!f || std::find(seen.begin(), seen.end(), f) != seen.end()) {
            continue;
        }
        seen.push_back(f);
        const bool isTracked = std::any_of(tracked.begin(), tracked.end(),
                                           [f](const auto& o) { return o.Get() == f; });
        if (!isTracked) {
            f->SetTransparent(true, TransparentMaterial());
        }
    }
    for (auto& o : tracked) {
        FallingObject* f = o.Get();
        if (f && std::find(seen.begin(), seen.end(), f) == seen.end()) {
            f->SetTransparent(false);
        }
    }
    for (FallingObject* f : seen) {
        if (std::none_of(tracked.begin(), tracked.end(),
                         [f](const auto& o) { return o.Get() == f; })) {
            tracked.emplace_back(f);
        }
    }
    // Objects restored above, or gone, leave the list.
    tracked.erase(std::remove_if(tracked.begin(), tracked.end(),
                                 [](const auto& o) { return !o || !o->IsTransparent(); }),
                  tracked.end());
}

}  // namespace sinkhole
