// MatchEvents: what the match (core and world) announces as it happens, for the parts that only
// show it. The match sends an event at each point where something it does is to be seen, heard
// or felt; every listener is called at once, before Send returns, so what it shows happens at
// that very point of the match. Nothing the match decides depends on a listener: a match runs the
// same with none (core tests, which read the events instead).
//
// Listeners are called in the order of their role (feedback, then camera, then display) and,
// within a role, in the order they subscribed, so that where several show one event they always
// do so in the same order. A listener subscribes for its component's lifetime through a
// Subscription; the feed belongs to the current match (the runtime's scene context), so no
// listener of one match hears the next.
//
// Who listens: D = the display (UIManager, presentation/ui_manager_events.cpp), C = the camera
// rig (CameraManager), F = the sounds, dust and vibration (MatchFeedback).
//
//   event              sent when                                                     listeners
//   MatchOpened        the match controller's first enable, before loading starts         D
//   LoadingTip         right after, with the tip chosen for this loading screen            D
//   LoadingProgress    while the map loads (share 0 to 0.9), and 1 once it has loaded      D
//   CountdownStarted   the holes are placed and the countdown begins                       D
//   MatchStarted       the countdown is over and the match is playing                      D
//   HolesLeft          the number of holes still in a battle royale, at its start and at
//                      each elimination                                                    D
//   ClearedShare       every frame, the share of the map's points swallowed so far         D
//   MatchEnded         an end with a result (time up, battle royale, speed run), once the
//                      result is frozen and added to the profile; D opens the end screen   D
//   PlayerHoleStarting the player's own hole starts its sequence; C follows it            C
//   PointsChanged      a hole's points changed, or a hole started (the ranking may move)   D
//   HoleJoined         a hole has its name and colours; D makes its off-screen arrow       D
//   KillCountSet       a starting hole sets the kill count shown                           D
//   HoleStarted        a hole finished its start sequence; D sets its crown turning        D
//   PlayerScored       the player's own hole scored points (pop-up, vibration)            F D
//   LevelUp            the player's own hole reached a new size level (notice)             D
//   HoleResized        any hole took a size level (also the same one again); C sets the
//                      player's follow distance, D places the crown                       C D
//   HoleAt             every frame, a live hole after its LateUpdate; D moves its arrow    D
//   HoleDied           a hole died (eaten, or eliminated); D hides its arrow               D
//   PlayerEaten        the player's own hole was eaten outside a battle royale (grey
//                      picture, respawn panel with the eater's name)                     C D
//   HoleRespawned      a dead hole's respawn wait is over, just before it is back          D
//   PlayerAlive        the player's own hole is in play: at its start and at each respawn C D
//   PlayerKilled       the player's own hole ate another hole (kill count, streak)         D
//   ClockTick          the match clock's remaining seconds changed (time, banners)         D
//   Swallowed          an object went down a hole, just before the hole is paid for it     F
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/match_result.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace sinkhole {

class Hole;

namespace match_event {
struct MatchOpened {};
struct LoadingTip {
    std::string tip;
};
struct LoadingProgress {
    float share = 0.0f;  // 0 to 1
};
struct CountdownStarted {};
struct MatchStarted {};
struct HolesLeft {
    int count = 0;
};
struct ClearedShare {
    float share = 0.0f;  // 0 to 1
};
struct MatchEnded {
    const MatchResult& result;
};
struct PlayerHoleStarting {
    Hole& hole;
};
struct PointsChanged {};
struct HoleJoined {
    Hole& hole;
};
struct KillCountSet {
    int kills = 0;
};
struct HoleStarted {
    Hole& hole;
};
struct PlayerScored {
    int points = 0;
};
struct LevelUp {
    Hole& hole;
    bool maximum = false;  // the last level
};
struct HoleResized {
    Hole& hole;
};
struct HoleAt {
    Hole& hole;
};
struct HoleDied {
    Hole& hole;
};
struct PlayerEaten {
    const std::string& killerName;
    engine::Color killerColor;
};
struct HoleRespawned {
    Hole& hole;
};
struct PlayerAlive {};
struct PlayerKilled {
    int kills = 0;              // the player's kill count, this one included
    engine::Color victimColor;  // the eaten hole's shadow colour
    int points = 0;             // what eating it was worth
};
struct ClockTick {
    int secondsLeft = 0;
};
struct Swallowed {
    bool byPlayer = false;    // the player's own hole swallowed it
    int grade = 1;            // the object's SizeRequired, 1 to 20
    engine::Vector3 where{};  // the swallowing hole's position
};
}  // namespace match_event

using MatchEvent =
    std::variant<match_event::MatchOpened, match_event::LoadingTip, match_event::LoadingProgress,
                 match_event::CountdownStarted, match_event::MatchStarted, match_event::HolesLeft,
                 match_event::ClearedShare, match_event::MatchEnded,
                 match_event::PlayerHoleStarting, match_event::PointsChanged,
                 match_event::HoleJoined, match_event::KillCountSet, match_event::HoleStarted,
                 match_event::PlayerScored, match_event::LevelUp, match_event::HoleResized,
                 match_event::HoleAt, match_event::HoleDied, match_event::PlayerEaten,
                 match_event::HoleRespawned, match_event::PlayerAlive, match_event::PlayerKilled,
                 match_event::ClockTick, match_event::Swallowed>;

class MatchEvents {
  public:
    // The order listeners of one event are called in (see above).
    enum class Role : std::uint8_t { Feedback, Camera, Display };
    using Listener = std::function<void(const MatchEvent&)>;

    // A listener's place in a feed; leaving (Reset, or destruction) stops every later call, even
    // one to an event being sent right then. Outliving the feed is harmless.
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset();

      private:
        friend class MatchEvents;
        struct State {
            Listener listener;
            bool live = true;
        };
        std::weak_ptr<State> _state;
    };

    // The current match's feed.
    static MatchEvents& Current();
    // Sends to the current match's feed.
    static void Send(const MatchEvent& event) { Current().Deliver(event); }

    [[nodiscard]] Subscription Subscribe(Role role, Listener listener);
    void Deliver(const MatchEvent& event);

  private:
    struct Entry {
        Role role;
        std::shared_ptr<Subscription::State> state;
    };
    // Replaced, never changed in place, so that a delivery walks the list it started with
    // while listeners come and go.
    std::shared_ptr<const std::vector<Entry>> _entries = std::make_shared<std::vector<Entry>>();
};

// A visitor from lambdas, for listeners: MatchEventVisitor{[](const match_event::X&) {...},
// ..., [](const auto&) {}}.
template <class... F>
struct MatchEventVisitor : F... {
    using F::operator()...;
};
template <class... F>
MatchEventVisitor(F...) -> MatchEventVisitor<F...>;

}  // namespace sinkhole
