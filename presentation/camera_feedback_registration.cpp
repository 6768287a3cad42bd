/*
 * Makes the camera, feedback and developer overlay components known to the content registry, so
 * that content can name them. It only fills the registry handed in and keeps no state of its own.
 */
#include "presentation/camera_feedback_registration.h"

#include "engine/scene/content.h"
#include "presentation/camera_canvas_scaler.h"
#include "presentation/camera_manager.h"
#include "presentation/developer_overlays.h"
#include "presentation/iphonex_script.h"
#include "presentation/look_at_camera.h"
#include "presentation/match_feedback.h"
#include "presentation/particles_on_complete.h"
#include "presentation/smooth_follow.h"
#include "presentation/ui_text_thickness.h"

namespace sinkhole {

// Each string is the lookup key for its type and is independent of the C++ name: after renaming a
// class, keep the string, or content using the old name no longer finds it. A new component needs
// its own line here.
void RegisterCameraAndFeedbackComponents(engine::ContentRegistry& registry) {
    registry.Register<CameraManager>("CameraManager");
    registry.Register<SmoothFollow>("SmoothFollow");
    registry.Register<LookAtCamera>("LookAtCamera");
    registry.Register<CameraCanvasScaler>("CameraCanvasScaler");
    registry.Register<IPhoneXScript>("IPhoneXScript");
    registry.Register<MatchFeedback>("MatchFeedback");
    registry.Register<DestroyParticlesOnComplete>("DestroyParticlesOnComplete");
    registry.Register<DisableParticlesOnComplete>("DisableParticlesOnComplete");
    registry.Register<UITextThickness>("UITextThickness");
    registry.Register<FPSDisplay>("FPSDisplay");
    registry.Register<TapPerSecDisplay>("TapPerSecDisplay");
}

}  // namespace sinkhole
