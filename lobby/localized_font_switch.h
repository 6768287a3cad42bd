// LocalizedFontSwitch: draws its object's text label in the current language's font. Each
// language's table holds, under the component's phrase, the font asset its texts need (a CJK
// face for Chinese); a language without one gives the label back its fallback font.
#pragma once

#include <string>

#include "engine/object/component.h"
#include "records/localization_manager.h"

namespace engine {
class Text;
}  // namespace engine

namespace sinkhole {

// The phrase of the font the display's texts are drawn in.
inline constexpr const char* kTextFontPhrase = "FONT_TEXT";
// The current language's font asset for the display's texts, or empty when it names none.
std::string CurrentTextFont();

class LocalizedFontSwitch : public engine::Component, public LocalizedComponent {
  public:
    // The font asset for a language without a font phrase; empty: the label's font when the
    // component is created.
    std::string FallbackFont;
    // The phrase key whose translation is the font.
    std::string phrase = kTextFontPhrase;

    // The label is required: one is added when the object has none.
    void Awake() override;
    // Takes part in language changes while enabled; enabling applies the current language.
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& v) override;

    const std::string& LocalizedPhrase() const override { return phrase; }
    // A font translation sets the label's font; any other object leaves it without one; no
    // translation restores FallbackFont.
    void OnTranslationUpdate(const Phrase* translation) override;

  private:
    engine::Text* Label();
};

}  // namespace sinkhole
