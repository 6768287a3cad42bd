// TextField: a single-line text entry shown in a label. Editing starts when its owner says so
// (a click or Enter on the field's button); typed text is added up to a number of characters,
// Backspace takes the last character off, Enter hands the text to onCommit and Escape gives the
// label back its old text. The window's key and text events reach the field being edited
// before anything else (ui_sdl_events.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/text.h"

namespace engine {

class Runtime;

class TextField : public Component {
  public:
    ObjectRef<Text> label;
    int maxCharacters = 16;
    std::function<void(const std::string&)> onCommit;

    // The field being edited in `rt`, or null.
    static TextField* Editing(Runtime& rt);

    void VisitFields(FieldVisitor& v) override;
    void OnDisable() override;

    void Begin(std::string initial);
    bool editing() const { return editing_; }
    const std::string& value() const { return value_; }
    // Adds typed text (UTF-8) while the field has room for all of it; anything else is ignored.
    void Type(std::string_view utf8);
    void Backspace();
    void Commit();
    void Cancel();

  private:
    void Show();

    std::string value_;
    std::string shownBefore_;
    bool editing_ = false;
};

}  // namespace engine
