// Makes the bot controllers nameable in scene and prefab files ("EasyBotHole", "NormalBotHole",
// "AlternateNormalBotHole", "HardBotHole", "BattleRoyalBotHole").
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterBotComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
