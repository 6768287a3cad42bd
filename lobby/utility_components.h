// The registration of the shared utility components (object pool, grid test cells, the lobby
// test button) with the content registry, so that scene and prefab files can name them.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterUtilityComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
