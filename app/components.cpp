#include "app/components.h"

#include "core/game_components.h"
#include "core/player_data.h"
#include "engine/motion/motion_registration.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/content.h"
#include "engine/ui/ui_components.h"
#include "lobby/utility_components.h"
#include "presentation/camera_feedback_registration.h"
#include "presentation/display_registration.h"
#include "world/bot_registration.h"
#include "world/map_registration.h"
#include "world/traffic_registration.h"

namespace sinkhole {

void RegisterAllComponents(engine::ContentRegistry& registry) {
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterMotionComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterUiComponents(registry);
    RegisterProfileComponents(registry);
    RegisterUtilityComponents(registry);
    RegisterWorldMapComponents(registry);
    RegisterWorldTrafficComponents(registry);
    RegisterMatchComponents(registry);
    RegisterBotComponents(registry);
    RegisterCameraAndFeedbackComponents(registry);
    RegisterDisplayComponents(registry);
}

}  // namespace sinkhole
