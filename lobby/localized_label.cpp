/*
 * Writes the translation of a phrase into the object's label when the localization manager calls
 * back, with registration lasting from OnEnable to OnDisable.
 */
#include "lobby/localized_label.h"

#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/text.h"

namespace sinkhole {

void LocalizedLabel::OnEnable() {
    LocalizationManager::Instance().Register(this);
}

void LocalizedLabel::OnDisable() {
    LocalizationManager::Instance().Unregister(this);
}

void LocalizedLabel::VisitFields(engine::FieldVisitor& v) {
    v.Field("phrase", phrase);
}

void LocalizedLabel::OnTranslationUpdate(const Phrase* translation) {
    // An object without a label is left alone, whereas LocalizedFontSwitch would add one.
    if (engine::Text* text = gameObject().GetComponent<engine::Text>()) {
        text->text =
            translation && translation->kind == Phrase::Kind::Text ? translation->value : phrase;
    }
}

}  // namespace sinkhole
