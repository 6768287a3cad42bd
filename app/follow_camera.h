// Follow camera: the view the window draws from. It follows the camera rig's target from
// above and behind (the rig's height and distance, in world axes) with a short exponential
// lag so the picture does not jitter, and overlooks the map centre while there is no target.
#pragma once

#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace sinkhole {

// Where the camera wants to be: looking at `lookAt` from `height` above and `distance` behind.
struct CameraRig {
    engine::Vector3 lookAt{};
    float height = 60.0f;
    float distance = 60.0f;
};

// The rig as the match's CameraManager sets it, or the map overview without a target.
CameraRig CurrentRig();

// The view of a rig: from lookAt + (0, height, -distance), pitched down onto lookAt.
engine::CameraView ViewOf(const CameraRig& rig);

class FollowCamera {
  public:
    // Moves toward `wanted` over `dt` seconds; the first call after Reset jumps there.
    void Follow(const CameraRig& wanted, float dt);
    engine::CameraView View() const { return ViewOf(rig_); }
    void Reset() { placed_ = false; }

  private:
    CameraRig rig_{};
    bool placed_ = false;
};

}  // namespace sinkhole
