// CameraManager: the camera rig's target and distances, and the grayscale switch shown while
// the player waits to respawn. Keeps the values the rig follows; the rig's motion comes later.
#pragma once

#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace sinkhole {

class CameraManager : public engine::Component {
  public:
    static CameraManager* Instance() { return s_instance.Get(); }

    void Awake() override { s_instance.Reset(this); }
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

  private:
    static inline engine::ObjectRef<CameraManager> s_instance;
};

}  // namespace sinkhole
