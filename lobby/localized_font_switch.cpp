/*
 * Keeps the font of an object's label in step with the current language. Awake makes sure a label
 * exists and settles the fallback font, OnEnable and OnDisable bracket the registration with the
 * localization manager, and OnTranslationUpdate writes the font it is handed.
 */
#include "lobby/localized_font_switch.h"

#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/text.h"

namespace sinkhole {

std::string CurrentTextFont() {
    const Phrase* p = LocalizationManager::Instance().Find(kTextFontPhrase);
    // A phrase of another kind counts as no font, so it gives an empty string just as a missing
    // phrase does.
    return p && p->kind == Phrase::Kind::Font ? p->value : std::string();
}

engine::Text* LocalizedFontSwitch::Label() {
    engine::Text* text = gameObject().GetComponent<engine::Text>();
    return text ? text : gameObject().AddComponent<engine::Text>();
}

void LocalizedFontSwitch::Awake() {
    engine::Text* text = Label();
    // Taken before a translation is applied; afterwards text->font may hold a language's font
    // instead of the authored one.
    if (FallbackFont.empty()) {
        FallbackFont = text->font;
    }
}

void LocalizedFontSwitch::OnEnable() {
    LocalizationManager::Instance().Register(this);
}

void LocalizedFontSwitch::OnDisable() {
    LocalizationManager::Instance().Unregister(this);
}

void LocalizedFontSwitch::VisitFields(engine::FieldVisitor& v) {
    v.Field("FallbackFont", FallbackFont);
    v.Field("phrase", phrase);
}

void LocalizedFontSwitch::OnTranslationUpdate(const Phrase* translation) {
    engine::Text* text = Label();
    if (!translation) {
        text->font = FallbackFont;
    } else if (translation->kind == Phrase::Kind::Font) {
        text->font = translation->value;
    } else {
        text->font.clear();
    }
}

}  // namespace sinkhole
