// TriggerTracker: turns the overlapping collider pairs found after each step into trigger
// callbacks. Exits of pairs that ended come first, then enters of new pairs, then stays, each
// in order of the colliders' ids; every component of both colliders' objects (and of their
// bodies' objects) hears them. Callbacks may disable colliders, whose exits then follow in the
// same delivery. Knows nothing of how overlaps are found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/object.h"

namespace engine {

class Collider;
class GameObject;

struct TriggerPairKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool operator==(const TriggerPairKey&) const = default;
    bool operator<(const TriggerPairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

// Two overlapping colliders, at least one a trigger; `a` has the lower id.
struct TriggerPair {
    TriggerPairKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
};

class TriggerTracker {
  public:
    // The object of the collider's body when that is another object (it hears the callbacks
    // too), else null.
    using BodyObjectOf = std::function<GameObject*(const Collider&)>;
    explicit TriggerTracker(BodyObjectOf bodyObjectOf);

    // The pairs overlapping now, in any order, repeats allowed; delivers the callbacks.
    // Leaves `current` empty, holding the storage of the list it replaced, so that a caller
    // filling one list every step allocates nothing once the lists have grown.
    void Update(std::vector<TriggerPair>&& current);
    // A collider leaves the world: its pairs end now, and with `notify` their exits are
    // delivered (queued behind the current delivery when one is running). `body` is the object
    // of the body it belonged to, if another. Call it before the collider can be freed.
    void EndPairsOf(std::uint64_t id, GameObject* body, bool notify);
    // Off while the runtime tears down: pairs are still followed, no game code runs.
    void SetCallbacksEnabled(bool enabled) { callbacksEnabled_ = enabled; }

    // Overlapping as of the last update, by key.
    const std::vector<TriggerPair>& pairs() const { return pairs_; }

  private:
    enum class Event { Enter, Stay, Exit };
    // An enter or stay: the pair is still listed when delivered, so its colliders are alive.
    struct Live {
        Event event = Event::Stay;
        TriggerPairKey key;
        Collider* a = nullptr;
        Collider* b = nullptr;
    };
    // An exit: the pair is gone, so life is checked through references.
    struct Ended {
        ObjectRef<Collider> refA;
        ObjectRef<Collider> refB;
        ObjectRef<GameObject> bodyA;
        ObjectRef<GameObject> bodyB;
    };

    static Ended EndedPair(const TriggerPair& p, GameObject* bodyA, GameObject* bodyB);
    void Deliver(const Live& ev);
    void Deliver(const Ended& ev);
    template <class Valid>
    static void SendTo(GameObject& go, GameObject* bodyGo, Collider& other, Event e,
                       const Valid& valid);

    BodyObjectOf bodyObjectOf_;
    std::vector<TriggerPair> pairs_;  // overlapping now, by key
    // One delivery runs the update's exits, then its enters and stays, then the exits its
    // callbacks caused, in the order they were caused (appended to exits_).
    std::vector<Ended> exits_;
    std::vector<Live> live_;
    std::vector<size_t> enters_;  // of the update running: indices of new pairs in pairs_
    // Colliders whose pairs EndPairsOf ended since the last update listed its pairs.
    std::vector<std::uint64_t> endedIds_;
    bool delivering_ = false;
    bool callbacksEnabled_ = true;
};

}  // namespace engine
