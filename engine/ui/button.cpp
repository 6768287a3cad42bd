/*
 * Carries out a click: sound first, then listeners, then the wired action. Click does not look at
 * interactable, so its caller decides whether a press counts.
 */
#include "engine/ui/button.h"

#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/platform/sound.h"

namespace engine {

void Button::Click() {
    if (!clickSound.empty()) {
        Sound::Play(clickSound);
    }
    // A listener may remove listeners or destroy the button: run a copy.
    const auto listeners = listeners_;
    for (const auto& fn : listeners) {
        fn();
    }
    if (onClickAction.empty()) {
        return;
    }
    GameObject* target = onClickTarget.Get();
    if (!target) {
        return;
    }
    // Components are asked in order and the first to return true ends the search, so one action
    // name reaches at most one handler.
    for (const auto& c : target->components()) {
        if (auto* t = dynamic_cast<ActionTarget*>(c.get())) {
            if (t->InvokeAction(onClickAction)) {
                return;
            }
        }
    }
    Log::Info("button \"" + gameObject().name() + "\": \"" + target->name() +
              "\" has no action \"" + onClickAction + "\"");
}

}  // namespace engine
