/*
 * Ties each bot controller type to the string by which content names it. Changing a string breaks
 * content that still uses the old one, while a class can be renamed without touching content.
 */
#include "world/bot_registration.h"

#include "engine/scene/content.h"
#include "world/alternate_normal_bot_hole.h"
#include "world/battle_royal_bot_hole.h"
#include "world/easy_bot_hole.h"
#include "world/hard_bot_hole.h"
#include "world/normal_bot_hole.h"

namespace sinkhole {

void RegisterBotComponents(engine::ContentRegistry& registry) {
    registry.Register<EasyBotHole>("EasyBotHole");
    registry.Register<NormalBotHole>("NormalBotHole");
    registry.Register<AlternateNormalBotHole>("AlternateNormalBotHole");
    registry.Register<HardBotHole>("HardBotHole");
    registry.Register<BattleRoyalBotHole>("BattleRoyalBotHole");
}

}  // namespace sinkhole
