// Registration of the UI widget types for content files.
#pragma once

namespace engine {
class ContentRegistry;
void RegisterUiComponents(ContentRegistry& registry);
}  // namespace engine
