/*
 * Passes one content registry through the engine's modules and then the game's, each adding its
 * own component types. RunApp calls this before LoadAllPrefabs, which checks every prefab and so
 * needs the types those prefabs name registered by then.
 */
#include "app/components.h"

#include "core/core_components.h"
#include "engine/motion/motion_registration.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/content.h"
#include "engine/ui/ui_components.h"
#include "lobby/lobby_components.h"
#include "presentation/presentation_components.h"
#include "records/records_components.h"
#include "world/world_components.h"

namespace sinkhole {

// A module with component types of its own needs its call added here, before content naming them
// is loaded.
void RegisterAllComponents(engine::ContentRegistry& registry) {
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterMotionComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterUiComponents(registry);
    // Each folder of the game registers its own.
    RegisterRecordComponents(registry);
    RegisterCoreComponents(registry);
    RegisterWorldComponents(registry);
    RegisterPresentationComponents(registry);
    RegisterLobbyComponents(registry);
}

}  // namespace sinkhole
