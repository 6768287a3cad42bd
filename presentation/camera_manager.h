// CameraManager: the camera rig's target and distances, and the grayscale switch shown while
// the player waits to respawn. Keeps the values the rig follows; the rig's motion comes later.
#pragma once

#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/scene/scene_instance.h"

namespace sinkhole {

class CameraManager : public engine::Component {
  public:
    static CameraManager* Instance() { return engine::SceneInstance<CameraManager>::Get(); }

    void Awake() override { engine::SceneInstance<CameraManager>::Set(this); }
    void SetTarget(engine::Transform& t) { target.Reset(&t); }
    // Height and distance arguments that follow the player's size level.
    void SetDistance(float h, float d) {
        height = h;
        distance = d;
    }
    void ToggleGrayscale(bool s) { grayscale = s; }

    engine::ObjectRef<engine::Transform> target;
    float height = 13.0f;
    float distance = 16.0f;
    bool grayscale = false;
};

}  // namespace sinkhole
