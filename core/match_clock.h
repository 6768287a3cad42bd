// MatchClock: the clock that drives a match's ends by mode once the countdown is over. Timer:
// 120 s, the remaining time announced on the player's hole each whole second, then the
// timed-match end on every hole. SpeedRun: 720 s, or until the map is cleared. BattleRoyale:
// the last-hole test once a second. Multiplayer has no end of its own.
#pragma once

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"

namespace sinkhole {

class MatchClock : public engine::Component {
  public:
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("timerSeconds", timerSeconds);
        v.Field("speedRunSeconds", speedRunSeconds);
    }

    int timerSeconds = 120;
    // Long enough for a steady player to clear well over half of the town before the clock.
    int speedRunSeconds = 720;
    bool running() const { return _running; }

  private:
    engine::Routine TimerClock();
    engine::Routine SpeedRunClock();
    engine::Routine BattleRoyaleClock();
    bool _running = false;
};

}  // namespace sinkhole
