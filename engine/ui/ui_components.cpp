/*
 * Registers the UI component types with a content registry, each under a text name.
 */
#include "engine/ui/ui_components.h"

#include "engine/scene/content.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"

namespace engine {

// The strings stand apart from the C++ names: renaming a class leaves its string as it is, while
// changing a string changes the key that the type is registered under.
void RegisterUiComponents(ContentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Button>("Button");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<HorizontalScrollSnap>("HorizontalScrollSnap");
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<TextField>("TextField");
}

}  // namespace engine
