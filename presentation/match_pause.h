// MatchPause: the match's pause. Pausing stops the runtime (game time, physics, components,
// routines and tweens stand still; the widgets still take input and the picture is still drawn)
// and shows the pause panel; resuming hides it and the match goes on from the very frame it
// stopped at. Leaving for the lobby ends the match where it stands: nothing is awarded (only an
// end of the match awards experience) and the lobby loads as the end screen's continue loads it.
// A match can be paused from its countdown until it ends; the runtime never stays paused
// after the match scene is gone.
#pragma once

#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/button.h"

namespace engine {
class Runtime;
}

namespace sinkhole {

class MatchPause : public engine::Component, public engine::ActionTarget {
  public:
    struct EditorReferences {
        engine::ObjectRef<engine::GameObject> panel;
        engine::ObjectRef<engine::Button> resumeButton;  // takes the focus when the panel opens
    } references;

    // The pause of the match running in `rt`, or null outside a match.
    static MatchPause* Of(engine::Runtime& rt);

    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& v) override;
    bool InvokeAction(std::string_view action) override;

    bool paused() const { return _paused; }
    // From the countdown until the match ends.
    bool CanPause() const;
    // Both do nothing when they do not apply (pausing a match that cannot pause, resuming one
    // that is not paused).
    void Pause();
    void Resume();
    // Escape's answer: resumes a paused match, else pauses one that can pause; false when it
    // did neither.
    bool Toggle();
    void CALLBACK_BUTTON_Resume() { Resume(); }
    void CALLBACK_BUTTON_BackToLobby();

  private:
    // The runtime, the panel and the log line together.
    void Set(bool paused);

    bool _paused = false;
};

}  // namespace sinkhole
