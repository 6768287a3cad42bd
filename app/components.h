// The one list of every component type that content files may name, engine and game alike.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterAllComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
