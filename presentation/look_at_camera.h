// LookAtCamera: a billboard. After every frame's updates it turns its object so that its forward
// axis runs along the line from the main camera to itself, world up kept up, so a label in the
// world faces the viewer from wherever the camera stands. Where no camera draws it is left
// as it is.
#pragma once

#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace sinkhole {

class LookAtCamera : public engine::Component {
  public:
    engine::ObjectRef<engine::Transform> mainCamera;
    engine::ObjectRef<engine::Transform> myTransform;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace sinkhole
