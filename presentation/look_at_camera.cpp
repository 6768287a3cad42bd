#include "presentation/look_at_camera.h"

#include "engine/render/camera.h"

namespace sinkhole {

void LookAtCamera::Awake() {
    myTransform.Reset(&transform());
    if (engine::Camera* cam = engine::Camera::main()) {
        mainCamera.Reset(&cam->transform());
    }
}

void LookAtCamera::LateUpdate() {
    if (!mainCamera) {
        // A label made before the match's camera finds it once it exists.
        if (engine::Camera* cam = engine::Camera::main()) {
            mainCamera.Reset(&cam->transform());
        }
        if (!mainCamera) {
            return;
        }
    }
    engine::Transform* self = myTransform.Get();
    if (!self) {
        return;
    }
    const engine::Vector3 along = self->position() - mainCamera->position();
    self->SetRotation(engine::Quaternion::LookRotation(along));
}

}  // namespace sinkhole
