/*
 * Publishes the skin catalogue on waking, loads its pictures and draws random skin numbers from
 * the colour count.
 */
#include "records/skin_manager.h"

#include "engine/math/random.h"
#include "engine/platform/resources.h"

namespace sinkhole {

void SkinManager::Awake() {
    engine::SceneInstance<SkinManager>::Set(this);
    sprites = engine::Resources::LoadAllSprites("skins");
}

int SkinManager::GetRandomSkin() const {
    return engine::Random::Range(0, static_cast<int>(Colors.size()));
}

}  // namespace sinkhole
