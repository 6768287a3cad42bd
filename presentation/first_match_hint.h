// FirstMatchHint: a short panel on how to play (move, eat what is smaller, keep away from bigger
// holes) over a new player's first matches, when the game's own EnableFirstMatchHint switch is
// on. It comes up with the countdown and leaves a few seconds into play; the profile counts the
// matches that showed it under its own key, which an older profile lacks and so reads as none.
#pragma once

#include "core/match_events.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"

namespace sinkhole {

class FirstMatchHint : public engine::Component {
  public:
    static constexpr const char* kSeenKey = "FIRST_MATCH_HINTS";  // matches that showed it
    static constexpr int kMatches = 3;
    static constexpr float kSecondsOfPlay = 6.0f;  // game time it stays once play begins

    engine::ObjectRef<engine::GameObject> panel;

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void OnMatchEvent(const MatchEvent& event);
    void Show(bool shown);

    MatchEvents::Subscription _events;
};

}  // namespace sinkhole
