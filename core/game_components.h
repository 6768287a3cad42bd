// Registration of the match's component types for content files.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterMatchComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
