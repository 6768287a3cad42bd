/*
 * Publishes itself as the current instance on Awake and draws random walkers from its paths and
 * from the skin and animation counts of the character template. The template is read on the first
 * draw, and the counts are kept for later ones.
 */
#include "world/characters_manager.h"

#include "engine/math/random.h"
#include "engine/motion/spline_path.h"
#include "world/object_pool.h"
#include "world/template_reader.h"
#include "world/walking_character.h"

namespace sinkhole {

void CharactersManager::Awake() {
    engine::SceneInstance<CharactersManager>::Set(this);
}

void CharactersManager::CountTemplate() const {
    // The skin count alone guards both counts, because the callback sets them together.
    if (_skinCount >= 0) {
        return;
    }
    _skinCount = 0;
    ReadTemplate<WalkingCharacter>(references.characterPrefab, [this](WalkingCharacter& w) {
        _skinCount = static_cast<int>(w.references.skins.size());
        _animationCount = static_cast<int>(w.references.animations.size());
    });
}

CharactersManager::CharacterSpawnInfos CharactersManager::GetRandomCharacter() const {
    // Must come before the draws, since the skin count is -1 until then.
    CountTemplate();
    CharacterSpawnInfos i;
    i.splineIndex = engine::Random::Range(0, static_cast<int>(references.splines.size()));
    i.skinIndex = engine::Random::Range(0, _skinCount);
    i.animationIndex = engine::Random::Range(0, _animationCount);
    // A draw of 0.7 gives -1 and 0.2 gives 1.
    i.walkDirection = engine::Random::value() >= 0.5f ? -1 : 1;
    i.xOffset = engine::Random::Range(-1.5f, 1.5f);
    i.initialPosition = engine::Random::Range(0.0f, 1.0f);
    return i;
}

void CharactersManager::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("splines", references.splines);
        r.Ref("characterPool", references.characterPool);
        r.Field("characterPrefab", references.characterPrefab);
    });
}

}  // namespace sinkhole
