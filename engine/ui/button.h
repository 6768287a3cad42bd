// Button: a pressable widget. A press and release on it (pointer) or a submit while it has the
// focus (keyboard, gamepad) clicks it: its listeners run, then the named action of the target
// object that the content wired to it, and its click sound plays (the content names it; none when
// empty). ActionTarget is how a component offers named actions.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class ActionTarget {
  public:
    virtual ~ActionTarget() = default;
    // Runs the action of this name; false when this component has none.
    virtual bool InvokeAction(std::string_view action) = 0;
};

class Button : public Component {
  public:
    bool interactable = true;
    ObjectRef<GameObject> onClickTarget;
    std::string onClickAction;
    std::string clickSound = "ui_click";

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // What a click does; the input layer calls it, and so may tests.
    void Click();

    // Pressed (held) right now, for the pressed tint.
    bool pressed = false;

    void VisitFields(FieldVisitor& v) override {
        v.Field("interactable", interactable);
        v.Ref("onClickTarget", onClickTarget);
        v.Field("onClickAction", onClickAction);
        v.Field("clickSound", clickSound);
    }

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
