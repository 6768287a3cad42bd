#include "presentation/camera_feedback_registration.h"

#include "engine/scene/content.h"
#include "presentation/camera_manager.h"
#include "presentation/look_at_camera.h"
#include "presentation/smooth_follow.h"

namespace sinkhole {

void RegisterCameraAndFeedbackComponents(engine::ContentRegistry& registry) {
    registry.Register<CameraManager>("CameraManager");
    registry.Register<SmoothFollow>("SmoothFollow");
    registry.Register<LookAtCamera>("LookAtCamera");
}

}  // namespace sinkhole
