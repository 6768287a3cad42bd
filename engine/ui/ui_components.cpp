#include "engine/ui/ui_components.h"

#include "engine/scene/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUiComponents(ContentRegistry& registry) {
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Canvas>("Canvas");
}

}  // namespace engine
