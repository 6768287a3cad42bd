#include "engine/render/shadow_casters.h"

namespace engine {

void ShadowCasters::BeginFrame() {
    ++frame_;
    keptSeen_ = 0;
    stillInView_.clear();
    std::swap(order_, lastOrder_);
    order_.clear();
    nextInLastOrder_ = 0;
    if (frame_ % kSweepFrames == 0) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            it = it->second.seen + 1 < frame_ ? entries_.erase(it) : std::next(it);
        }
    }
}

ShadowCasters::Entry& ShadowCasters::Find(const void* key, bool& added) {
    added = false;
    // One caster gone since the last frame is stepped over; one new one leaves the place as it
    // is for the caster after it.
    for (std::size_t skip = 0; skip < 2; ++skip) {
        const std::size_t at = nextInLastOrder_ + skip;
        if (at < lastOrder_.size() && lastOrder_[at].first == key) {
            nextInLastOrder_ = at + 1;
            return *lastOrder_[at].second;
        }
    }
    auto [it, inserted] = entries_.try_emplace(key);
    added = inserted;
    return it->second;
}

ShadowCasters::State ShadowCasters::Record(const void* key, const Model& model, bool inView) {
    bool added = false;
    Entry& e = Find(key, added);
    order_.emplace_back(key, &e);
    // A caster missing from the last frame starts over, whatever its pose: its key may now
    // belong to another.
    if (added || e.seen + 1 != frame_ || e.model != model) {
        e.model = model;
        e.stillFor = 0;
        e.keptIn = 0;
    } else if (e.stillFor < kStillFrames) {
        ++e.stillFor;
    }
    e.seen = frame_;
    if (e.stillFor < kStillFrames) {
        return State::Moving;
    }
    if (inView) {
        stillInView_.push_back(&e);
    }
    if (e.keptIn != 0 && e.keptIn == generation_) {
        ++keptSeen_;
        return State::Kept;
    }
    return State::Still;
}

void ShadowCasters::MarkKept() {
    ++generation_;
    for (Entry* e : stillInView_) {
        e->keptIn = generation_;
    }
    keptCount_ = stillInView_.size();
    keptSeen_ = keptCount_;
}

}  // namespace engine
