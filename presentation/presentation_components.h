// Registration of the in-match presentation's component types (the display, the camera rig,
// the see-through occluders, feedback) with the content registry.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterPresentationComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
