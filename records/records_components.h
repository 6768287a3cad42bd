// Registration of the records' component types (the skin catalogue, the rank table) with the
// content registry.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterRecordComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
