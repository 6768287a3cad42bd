#include "engine/physics/trigger_tracker.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

TriggerTracker::TriggerTracker(BodyObjectOf bodyObjectOf)
    : bodyObjectOf_(std::move(bodyObjectOf)) {}

// Calls every component of the object (and of its body's object) while `valid` holds; the
// list may grow under the calls, it never shrinks within a frame.
template <class Valid>
void TriggerTracker::SendTo(GameObject& go, GameObject* bodyGo, Collider& other, Event e,
                            const Valid& valid) {
    const FrameCallback hook = e == Event::Enter  ? kCallsTriggerEnter
                               : e == Event::Stay ? kCallsTriggerStay
                                                  : kCallsTriggerExit;
    for (GameObject* target : {&go, bodyGo}) {
        if (!target || (target == bodyGo && bodyGo == &go) ||
            !target->AnyComponentOverrides(hook)) {
            continue;
        }
        for (size_t i = 0; i < target->components().size(); ++i) {
            Component* c = target->components()[i].get();
            // Most components ignore triggers; calling them would change nothing.
            if (!c->Overrides(hook)) {
                continue;
            }
            if (!valid()) {
                return;
            }
            switch (e) {
                case Event::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case Event::Stay:
                    c->OnTriggerStay(other);
                    break;
                case Event::Exit:
                    c->OnTriggerExit(other);
                    break;
            }
        }
    }
}

void TriggerTracker::Deliver(const Ended& ev) {
    // The pair is gone; the colliders are checked for life before every call.
    auto valid = [&] { return ev.refA && ev.refB; };
    if (!valid()) {
        return;
    }
    SendTo(ev.refA->gameObject(), ev.bodyA.Get(), *ev.refB, Event::Exit, valid);
    if (valid()) {
        SendTo(ev.refB->gameObject(), ev.bodyB.Get(), *ev.refA, Event::Exit, valid);
    }
}

void TriggerTracker::Deliver(const Live& ev) {
    // A pair still listed has both colliders in the world, so both are alive: colliders
    // leave the list when they are disabled, before they can be freed.
    // Pairs only end through EndPairsOf, which ends every pair of its collider: the pair is
    // still listed while neither collider has been named there since this update listed it.
    // The names only grow during a delivery, so each check reads only the new ones.
    size_t seen = 0;
    bool listed = true;
    auto valid = [&] {
        for (; listed && seen < endedIds_.size(); ++seen) {
            listed = endedIds_[seen] != ev.key.a && endedIds_[seen] != ev.key.b;
        }
        return listed;
    };
    if (!valid()) {
        return;  // ended by an earlier callback of this update
    }
    SendTo(ev.a->gameObject(), bodyObjectOf_(*ev.a), *ev.b, ev.event, valid);
    if (valid()) {
        SendTo(ev.b->gameObject(), bodyObjectOf_(*ev.b), *ev.a, ev.event, valid);
    }
}

// `bodyA`/`bodyB`: the body objects, passed in for a collider that has already left.
TriggerTracker::Ended TriggerTracker::EndedPair(const TriggerPair& p, GameObject* bodyA,
                                                GameObject* bodyB) {
    Ended ev;
    ev.refA.Reset(p.a);
    ev.refB.Reset(p.b);
    ev.bodyA.Reset(bodyA);
    ev.bodyB.Reset(bodyB);
    return ev;
}

void TriggerTracker::Update(std::vector<TriggerPair>&& current) {
    std::sort(current.begin(), current.end(),
              [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
    current.erase(
        std::unique(current.begin(), current.end(),
                    [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
        current.end());
    exits_.clear();
    live_.clear();
    enters_.clear();
    size_t i = 0, j = 0;
    // Exits first: an object leaving one trigger and entering another in the same step
    // ends with what the entered one did to it.
    while (i < pairs_.size() || j < current.size()) {
        if (j == current.size() || (i < pairs_.size() && pairs_[i].key < current[j].key)) {
            const TriggerPair& p = pairs_[i++];
            exits_.push_back(EndedPair(p, bodyObjectOf_(*p.a), bodyObjectOf_(*p.b)));
        } else if (i == pairs_.size() || current[j].key < pairs_[i].key) {
            enters_.push_back(j++);
        } else {
            ++i;
            ++j;
        }
    }
    pairs_.swap(current);
    current.clear();
    endedIds_.clear();
    if (!callbacksEnabled_) {
        exits_.clear();
        return;
    }
    for (size_t k : enters_) {
        live_.push_back({Event::Enter, pairs_[k].key, pairs_[k].a, pairs_[k].b});
    }
    // Stays are every listed pair that is not new, in key order.
    for (size_t k = 0, e = 0; k < pairs_.size(); ++k) {
        if (e < enters_.size() && enters_[e] == k) {
            ++e;
        } else {
            live_.push_back({Event::Stay, pairs_[k].key, pairs_[k].a, pairs_[k].b});
        }
    }
    delivering_ = true;
    const size_t ownExits = exits_.size();
    // Copies: callbacks that disable colliders append their exits, which may move the list.
    for (size_t k = 0; k < ownExits; ++k) {
        const Ended ev = exits_[k];
        Deliver(ev);
    }
    for (const Live& ev : live_) {
        Deliver(ev);
    }
    for (size_t k = ownExits; k < exits_.size(); ++k) {
        const Ended ev = exits_[k];
        Deliver(ev);
    }
    delivering_ = false;
    exits_.clear();
}

void TriggerTracker::EndPairsOf(std::uint64_t id, GameObject* body, bool notify) {
    std::vector<Ended> ended;
    auto keep = std::remove_if(pairs_.begin(), pairs_.end(), [&](const TriggerPair& p) {
        if (p.key.a != id && p.key.b != id) {
            return false;
        }
        const bool leavingA = p.key.a == id;
        ended.push_back(EndedPair(p, leavingA ? body : bodyObjectOf_(*p.a),
                                  leavingA ? bodyObjectOf_(*p.b) : body));
        return true;
    });
    if (keep != pairs_.end()) {
        endedIds_.push_back(id);
    }
    pairs_.erase(keep, pairs_.end());
    if (!notify || !callbacksEnabled_) {
        return;
    }
    for (auto& ev : ended) {
        if (delivering_) {
            exits_.push_back(std::move(ev));
        } else {
            Deliver(ev);
        }
    }
}

}  // namespace engine
