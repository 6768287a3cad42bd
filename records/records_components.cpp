/*
 * Ties both component classes to the string names the content registry knows them by, in one call.
 */
#include "records/records_components.h"

#include "engine/scene/content.h"
#include "records/player_manager.h"
#include "records/skin_manager.h"

namespace sinkhole {

void RegisterRecordComponents(engine::ContentRegistry& registry) {
    registry.Register<SkinManager>("SkinManager");
    registry.Register<PlayerManager>("PlayerManager");
}

}  // namespace sinkhole
