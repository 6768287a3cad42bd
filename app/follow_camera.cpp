#include "app/follow_camera.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/runtime.h"
#include "presentation/camera_manager.h"
#include "world/map.h"

namespace sinkhole {

namespace {
// Share of the remaining gap closed per second is 1 - e^-rate: about 0.15 s to settle.
constexpr float kFollowRate = 12.0f;
// A jump this far (a spawn, a new match) is a cut, not a camera move across the city.
constexpr float kCutDistance = 40.0f;
constexpr float kOverviewHeight = 60.0f;
constexpr float kOverviewDistance = 60.0f;
constexpr float kFieldOfView = 60.0f;
}  // namespace

CameraRig CurrentRig() {
    CameraManager* cam = CameraManager::Instance();
    if (cam && cam->target) {
        return {cam->target->position(), cam->height, cam->distance};
    }
    engine::Vector3 centre{};
    if (engine::Runtime* rt = engine::Runtime::Current()) {
        if (Map* map = rt->FindObjectOfType<Map>()) {
            centre = map->transform().position();
        }
    }
    return {centre, kOverviewHeight, kOverviewDistance};
}

engine::CameraView ViewOf(const CameraRig& rig) {
    engine::CameraView view;
    view.position = rig.lookAt + engine::Vector3{0.0f, rig.height, -rig.distance};
    const float pitch = std::atan2(rig.height, rig.distance) * engine::mathf::kRad2Deg;
    view.rotation = engine::Quaternion::Euler(pitch, 0.0f, 0.0f);
    view.fieldOfView = kFieldOfView;
    return view;
}

void FollowCamera::Follow(const CameraRig& wanted, float dt) {
    if (!placed_ || engine::Vector3::Distance(rig_.lookAt, wanted.lookAt) > kCutDistance) {
        rig_ = wanted;
        placed_ = true;
        return;
    }
    const float t = 1.0f - std::exp(-kFollowRate * dt);
    rig_.lookAt = engine::Vector3::Lerp(rig_.lookAt, wanted.lookAt, t);
    rig_.height += (wanted.height - rig_.height) * t;
    rig_.distance += (wanted.distance - rig_.distance) * t;
}

}  // namespace sinkhole
