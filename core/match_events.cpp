/*
 * Keeps the match's listeners in a role-ordered list that each subscription rebuilds and each
 * delivery walks. The list owns the listener states and a Subscription only points weakly at one,
 * so leaving just clears a flag.
 */
#include "core/match_events.h"

#include <algorithm>
#include <utility>

#include "engine/runtime.h"

namespace sinkhole {

MatchEvents& MatchEvents::Current() {
    return engine::Runtime::Get().sceneContext().Get<MatchEvents>();
}

MatchEvents::Subscription& MatchEvents::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Without this the replaced listener would stay live with no Subscription left to stop it.
        Reset();
        _state = std::move(other._state);
    }
    return *this;
}

void MatchEvents::Subscription::Reset() {
    if (const auto state = _state.lock()) {
        state->live = false;
    }
    _state.reset();
}

MatchEvents::Subscription MatchEvents::Subscribe(Role role, Listener listener) {
    auto entries = std::make_shared<std::vector<Entry>>();
    // Entries whose listener has left are dropped only here, so until the next Subscribe their
    // listeners stay in memory, skipped by Deliver.
    for (const Entry& e : *_entries) {
        if (e.state->live) {
            entries->push_back(e);
        }
    }
    auto state = std::make_shared<Subscription::State>();
    state->listener = std::move(listener);
    // After every listener of the same or an earlier role.
    const auto at = std::upper_bound(entries->begin(), entries->end(), role,
                                     [](Role r, const Entry& e) { return r < e.role; });
    entries->insert(at, Entry{role, state});
    _entries = std::move(entries);
    Subscription s;
    s._state = state;
    return s;
}

void MatchEvents::Deliver(const MatchEvent& event) {
    // A listener that subscribes during this delivery first hears the next event.
    const auto entries = _entries;
    for (const Entry& e : *entries) {
        const auto state = e.state;  // kept while it runs, even if it leaves meanwhile
        if (state->live) {
            state->listener(event);
        }
    }
}

}  // namespace sinkhole
