#include "presentation/look_at_camera.h"

#include "engine/render/camera.h"
#include "engine/runtime.h"

namespace sinkhole {

void LookAtCamera::Awake() {
    myTransform.Reset(&transform());
    if (engine::Camera* cam = engine::Camera::main()) {
        mainCamera.Reset(&cam->transform());
    }
}

void LookAtCamera::LateUpdate() {
    // Only the picture shows which way a label faces: labels carry nothing below them, and the
    // names over the holes are drawn from their points alone.
    if (engine::Runtime::Get().unseen()) {
        return;
    }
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
