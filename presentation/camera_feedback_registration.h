// Registration of the camera rig's and the feedback components' types for content files.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterCameraAndFeedbackComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
