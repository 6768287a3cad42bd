/*
 * Ties each utility component type to the name under which content refers to it. The string is the
 * key, so renaming a class here must leave it unchanged.
 */
#include "lobby/utility_components.h"

#include "engine/scene/content.h"
#include "lobby/grid_cell.h"
#include "lobby/localized_font_switch.h"
#include "lobby/test_can_d.h"
#include "lobby/test_cell.h"
#include "world/object_pool.h"

namespace sinkhole {

void RegisterUtilityComponents(engine::ContentRegistry& registry) {
    registry.Register<ObjectPool>("ObjectPool");
    registry.Register<GridCell>("GridCell");
    registry.Register<TestCell>("TestCell");
    registry.Register<TestCanD>("TestCanD");
    registry.Register<LocalizedFontSwitch>("LocalizedFontSwitch");
}

}  // namespace sinkhole
