// Registration of the match display's component types for content files.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {
void RegisterDisplayComponents(engine::ContentRegistry& registry);
}  // namespace sinkhole
