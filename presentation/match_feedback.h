// MatchFeedback: the match's sounds and particle effects. It keeps the objects the match tells it
// were swallowed (its Swallowed events), and after every frame's updates it answers them and what
// else changed (sizes, kills, deaths, the countdown, the last seconds of the clock, the end) with
// a sound effect or a burst of particles. It only watches: nothing of the match reads it, and it
// stays idle unless the run switches feedback on, so headless runs create nothing and play
// nothing. The player's points are felt too: it answers PlayerScored with a vibration.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/match_events.h"
#include "core/match_result.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace sinkhole {

class Hole;
class ObjectPool;

// Switched on by the windowed run for the current runtime.
struct FeedbackSwitch {
    bool on = false;
};

class MatchFeedback : public engine::Component {
  public:
    // Objects from this grade up raise dust and debris as they drop in.
    static constexpr int kDustGrade = 4;
    // More pops than this in one frame are not heard apart.
    static constexpr int kMaxPopsPerFrame = 3;
    static constexpr int kFinalSeconds = 5;

    // "pop_01" to "pop_20".
    static std::string PopName(int grade);

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Swallows();
    void Player(Hole& player);
    void Kills();
    void Countdown(MatchPhase phase);
    void End(MatchPhase phase);
    void Dust(engine::Vector3 where, int grade);
    void Burst(engine::Vector3 where, engine::Color c, int count, float speed);

    engine::ObjectRef<Hole> _player;
    int _playerSize = 0;
    bool _playerDead = false;
    int _remaining = -1;
    std::vector<std::pair<engine::ObjectRef<Hole>, int>> _kills;  // kill counts seen, per hole
    MatchPhase _phase = MatchPhase::Loading;
    double _countdownSince = -1.0;
    int _ticks = 0;
    engine::ObjectRef<ObjectPool> _dust;
    MatchEvents::Subscription _events;
    bool _listening = false;  // swallows are kept from the first after-update step with feedback on
    std::vector<match_event::Swallowed> _swallowed;  // since the last after-update step
};

}  // namespace sinkhole
