/*
 * Binds the placement and traffic component types to the names that content files use for them.
 * The strings are separate from the class names, so renaming a class must leave its string
 * unchanged for existing content to resolve.
 */
#include "world/traffic_registration.h"

#include "engine/scene/content.h"
#include "world/car_manager.h"
#include "world/characters_manager.h"
#include "world/custom_object_placer.h"
#include "world/moving_car.h"
#include "world/net_spawner_manager.h"
#include "world/walking_character.h"

namespace sinkhole {

void RegisterWorldTrafficComponents(engine::ContentRegistry& registry) {
    registry.Register<CustomObjectPlacer>("CustomObjectPlacer");
    registry.Register<WalkingCharacter>("WalkingCharacter");
    registry.Register<MovingCar>("MovingCar");
    registry.Register<CharactersManager>("CharactersManager");
    registry.Register<CarManager>("CarManager");
    registry.Register<NetSpawnerManager>("NetSpawnerManager");
}

}  // namespace sinkhole
