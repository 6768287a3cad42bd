// The standing figures of the lobby's street: RandomSkinCharacter shows one of a figure's looks
// and RandomAnimationCharacter gives its animation player one of several clips, each drawn when
// the figure starts, so that the street looks a little different on every visit.
#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class AnimationPlayer;
}

namespace sinkhole {

class RandomSkinCharacter : public engine::Component {
  public:
    struct EditorReferences {
        std::vector<engine::ObjectRef<engine::GameObject>> skins;
    };
    EditorReferences references;

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;
};

class RandomAnimationCharacter : public engine::Component {
  public:
    struct EditorReferences {
        // Clip paths, one of which the figure plays.
        std::vector<std::string> animations;
        engine::ObjectRef<engine::AnimationPlayer> animator;
    };
    EditorReferences references;

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace sinkhole
