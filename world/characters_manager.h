// CharactersManager: the arena's catalogue of pedestrian paths and templates, and the draw of a
// pedestrian's random spawn parameters. The current one is reachable through Instance().
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/scene_instance.h"

namespace engine {
class SplinePath;
}

namespace sinkhole {

class ObjectPool;

class CharactersManager : public engine::Component {
  public:
    struct CharacterSpawnInfos {
        int splineIndex = 0;
        int skinIndex = 0;
        int animationIndex = 0;
        int walkDirection = 1;  // +1 or -1
        float xOffset = 0.0f;
        float initialPosition = 0.0f;
    };
    struct EditorReferences {
        std::vector<engine::ObjectRef<engine::SplinePath>> splines;
        engine::ObjectRef<ObjectPool> characterPool;
        engine::PrefabRef characterPrefab;
    };
    EditorReferences references;

    static CharactersManager* Instance() { return engine::SceneInstance<CharactersManager>::Get(); }

    ObjectPool* GetPool() const { return references.characterPool.Get(); }
    // Draws, in order: path, look, walk style, direction, sideways offset, start position.
    CharacterSpawnInfos GetRandomCharacter() const;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    // Look and walk-style counts of the template, read once.
    void CountTemplate() const;
    mutable int _skinCount = -1;
    mutable int _animationCount = 0;
};

}  // namespace sinkhole
