// UIRemainingTime: the banner over the match: the time announcements (60, 30, 10 s left) that
// pop in and hide 3 s later, the warning that counts the last five seconds, and the end
// messages (time out, victory, eaten) shown in the warning's place over a tint.
#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sinkhole {

class UIRemainingTime : public engine::Component {
  public:
    struct EditorReferences {
        engine::ObjectRef<engine::GameObject> normalObject;
        engine::ObjectRef<engine::Text> normalText;
        engine::ObjectRef<engine::GameObject> dangerObject;
        engine::ObjectRef<engine::Text> dangerText;
        engine::ObjectRef<engine::Image> dangerFade;
    };
    EditorReferences references;

    void Awake() override;
    void Show(int sec);
    void Hide();
    void ShowEndMessage(const std::string& msg);
    void TimeOut() { ShowEndMessage("TXT_GAME_OVER_TIME_OUT"); }
    void Victory() { ShowEndMessage("TXT_GAME_OVER_VICTORY"); }
    void Eaten() { ShowEndMessage("TXT_GAME_OVER_EATEN"); }
    // Takes the end message and its tint away, once an end screen stands in their place.
    void ClearEndMessage();

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace sinkhole
