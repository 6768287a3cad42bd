// LocalizedLabel: shows the current language's text of its phrase in its object's label, and
// follows a change of language at once. The scene names the phrase; the label's own text is
// replaced (a phrase without a text shows its key).
#pragma once

#include <string>

#include "engine/object/component.h"
#include "records/localization_manager.h"

namespace sinkhole {

class LocalizedLabel : public engine::Component, public LocalizedComponent {
  public:
    std::string phrase;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& v) override;

    const std::string& LocalizedPhrase() const override { return phrase; }
    void OnTranslationUpdate(const Phrase* translation) override;
};

}  // namespace sinkhole
