/*
 * Gives a street figure a random skin or a random animation when it starts. The index comes from
 * SceneryRandom, whose upper bound is exclusive, so the list size can be passed as it is and an
 * empty list has to be turned away before the draw.
 */
#include "lobby/random_character.h"

#include "engine/motion/animation_player.h"
#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"
#include "lobby/scenery_random.h"

namespace sinkhole {

void RandomSkinCharacter::Start() {
    // Hides the whole set first, so that a skin left active in the scene does not show beside the
    // picked one.
    for (auto& skin : references.skins) {
        if (skin) {
            skin->SetActive(false);
        }
    }
    if (references.skins.empty()) {
        return;
    }
    const int pick = SceneryRandom::Range(0, static_cast<int>(references.skins.size()));
    if (engine::GameObject* shown = references.skins[static_cast<size_t>(pick)].Get()) {
        shown->SetActive(true);
    }
}

void RandomSkinCharacter::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) { r.Ref("skins", references.skins); });
}

void RandomAnimationCharacter::Start() {
    engine::AnimationPlayer* animator = references.animator.Get();
    // Leaving before the draw means a figure that cannot play anything takes no number from the
    // scenery stream.
    if (!animator || references.animations.empty()) {
        return;
    }
    const int pick = SceneryRandom::Range(0, static_cast<int>(references.animations.size()));
    animator->SetController(references.animations[static_cast<size_t>(pick)]);
}

void RandomAnimationCharacter::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Field("animations", references.animations);
        r.Ref("animator", references.animator);
    });
}

}  // namespace sinkhole
