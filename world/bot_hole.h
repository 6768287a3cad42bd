// BotHole: the common base of the computer-controlled holes. It binds a controller to the hole
// on its object, marks that hole as a bot, and holds the shared pieces of bot behaviour: the
// step toward a goal, the two object searches, the test for holes close by and the roaming of a
// dead bot. The per-frame decisions belong to the derived controllers; this unit never touches
// the hole's state beyond its position and its bot flag.
#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace sinkhole {

class FallingObject;
class GameManager;
class Hole;

class BotHole : public engine::Component {
  public:
    // The controller's class name, as the match report shows it.
    virtual const char* ControllerName() const = 0;

    void Start() override;

    // An object to swallow near the bot (nearest-biased), or null.
    engine::Transform* FindClosestTarget();
    // An object to swallow far from the bot (farthest-biased), or null.
    engine::Transform* FindFurthestTarget();
    // A live hole of another size level closer than 5 units.
    bool AreHoleAround();
    // The roaming of a dead bot: a far object for 5 s at a time.
    void GoToFurthestTarget();

    Hole* hole() const { return _hole.Get(); }
    float Sensitivity() const { return _sensitivity; }

    float changeTargetTimer = 0.0f;
    engine::ObjectRef<FallingObject> targetObject;
    engine::ObjectRef<engine::Transform> target;
    engine::ObjectRef<engine::Transform> farTarget;

  protected:
    // The match controller while the match runs (started and not ended), otherwise null.
    static GameManager* RunningMatch();
    static float Now();
    static bool Expired(float timer) { return timer - Now() < 0.0f; }
    static FallingObject* ObjectOf(engine::Transform* t);

    // Moves the hole toward `goal` by this frame's share of its speed; only x and z change.
    void MoveTowards(engine::Vector3 goal);

    // How a pursuing bot flees from a hole close by: the flight's length and whether the goal
    // of the flight becomes the pursued object.
    struct Flight {
        float minSeconds;
        float maxSeconds;
        bool retarget;
    };
    // One frame of pursuit of `target`, with flight from holes close by (the bot has a target).
    void PursueTarget(bool& runAway, Flight flight);
    // Takes `t` as the goal, with its object, for a random time in [minSeconds, maxSeconds];
    // false (and no goal) when `t` is null.
    bool TakeTarget(engine::Transform* t, float minSeconds, float maxSeconds);
    float SqrDistanceTo(engine::Vector3 p) const;

    engine::ObjectRef<Hole> _hole;
    engine::Transform* _cachedTransform = nullptr;
    float _sensitivity = 9.0f;

  private:
    enum class Bias { Nearest, Farthest };
    engine::Transform* FindTarget(Bias bias);
    // Gives up the goal of a bot that has steered for a while without moving (its goal under
    // something it cannot take, or held where it cannot go): the goal's timer runs out, and
    // its object is left out of the searches for a time.
    void NoteProgress(engine::Vector3 at);

    engine::Vector3 _stillAt;
    float _stillSince = -1.0f;  // steering without moving since then; -1 before any step
    float _lastStep = -1.0f;
    engine::ObjectRef<FallingObject> _shunned;
    float _shunnedUntil = 0.0f;

    // Candidates of the last search, kept to spare an allocation per search.
    std::vector<FallingObject*> _candidates;
    struct Distance {
        FallingObject* object = nullptr;
        float sqr = 0.0f;  // squared distance from the hole, world units
    };
    std::vector<Distance> _eligible;  // of the search running, in the registry's order
};

}  // namespace sinkhole
