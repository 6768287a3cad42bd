/*
 * Registers the see-through occluder manager under its content name, then has the camera, feedback
 * and display helpers add their component types to the same registry.
 */
#include "presentation/presentation_components.h"

#include "engine/scene/content.h"
#include "presentation/camera_feedback_registration.h"
#include "presentation/display_registration.h"
#include "presentation/transparency_manager.h"

namespace sinkhole {

void RegisterPresentationComponents(engine::ContentRegistry& registry) {
    registry.Register<TransparencyManager>("TransparencyManager");
    RegisterCameraAndFeedbackComponents(registry);
    RegisterDisplayComponents(registry);
}

}  // namespace sinkhole
