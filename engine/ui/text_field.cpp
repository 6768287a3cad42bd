/*
 * Keeps one typed value and mirrors it, with a caret, into a label for as long as editing lasts.
 * Begin saves the label's text and Cancel puts it back; Commit goes through Cancel before it hands
 * the value over. Type, Backspace, Commit and Cancel do nothing outside editing.
 */
#include "engine/ui/text_field.h"

#include <utility>

#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {
// Shown after the text while it is being edited, where the next character goes.
constexpr const char* kCaret = "|";
}  // namespace

TextField* TextField::Editing(Runtime& rt) {
    for (TextField* f : rt.FindObjectsOfType<TextField>()) {
        if (f->editing()) {
            return f;
        }
    }
    return nullptr;
}

void TextField::VisitFields(FieldVisitor& v) {
    v.Ref("label", label);
    v.Field("maxCharacters", maxCharacters);
}

void TextField::OnDisable() {
    Cancel();
}

void TextField::Begin(std::string initial) {
    // A second Begin during editing must not save the label again: it then holds the typed value
    // and the caret, and Cancel would restore those.
    if (!editing_) {
        shownBefore_ = label.Get() ? label->text : std::string();
    }
    editing_ = true;
    value_ = std::move(initial);
    Show();
}

void TextField::Type(std::string_view utf8) {
    if (!editing_) {
        return;
    }
    const auto typed = DecodeUtf8(utf8);
    const auto held = DecodeUtf8(value_);
    // Counted in code points, not bytes, and all or nothing: with 16 allowed and 15 held, two more
    // are refused together.
    if (!typed || !held || held->size() + typed->size() > static_cast<size_t>(maxCharacters)) {
        return;
    }
    for (char32_t c : *typed) {
        if (c < 0x20 || c == 0x7F) {
            return;
        }
    }
    value_ += utf8;
    Show();
}

void TextField::Backspace() {
    if (editing_) {
        PopLastCharacter(value_);
        Show();
    }
}

void TextField::Commit() {
    if (!editing_) {
        return;
    }
    // Cancel comes first, so onCommit finds the label's old text back and can write over it;
    // value_ is kept.
    Cancel();
    if (onCommit) {
        onCommit(value_);
    }
}

void TextField::Cancel() {
    if (!editing_) {
        return;
    }
    editing_ = false;
    if (Text* t = label.Get()) {
        t->text = shownBefore_;
    }
}

void TextField::Show() {
    if (Text* t = label.Get()) {
        t->text = value_ + kCaret;
    }
}

}  // namespace engine
