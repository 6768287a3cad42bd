#include "engine/render/shadow_casters.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// The tile column or row a clip coordinate falls in, those beyond the map on its edges.
int TileAt(float clip) {
    const float at = std::floor((clip + 1.0f) * 0.5f * ShadowCasters::kTileSide);
    return static_cast<int>(std::clamp(at, 0.0f, ShadowCasters::kTileSide - 1.0f));
}

template <class F>
void ForEachTile(ShadowCasters::Tiles tiles, F&& f) {
    while (tiles != 0) {
        f(std::countr_zero(tiles));
        tiles &= tiles - 1;
    }
}

}  // namespace

ShadowCasters::Tiles ShadowCasters::TilesCovering(float x0, float y0, float x1, float y1) {
    // Not a number reaches every tile rather than none.
    if (!(x0 <= x1 && y0 <= y1)) {
        return kAllTiles;
    }
    const int left = TileAt(x0), right = TileAt(x1), bottom = TileAt(y0), top = TileAt(y1);
    const Tiles row = ((Tiles{1} << (right - left + 1)) - 1) << left;
    Tiles tiles = 0;
    for (int y = bottom; y <= top; ++y) {
        tiles |= row << (y * kTileSide);
    }
    return tiles;
}

void ShadowCasters::BeginFrame() {
    ++frame_;
    keptSeen_.fill(0);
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

ShadowCasters::State ShadowCasters::Record(const void* key, const Model& model, bool inView,
                                           Tiles tiles) {
    bool added = false;
    Entry& e = Find(key, added);
    order_.emplace_back(key, &e);
    // A caster missing from the last frame starts over, whatever its pose: its key may now
    // belong to another.
    if (added || e.seen + 1 != frame_ || e.model != model) {
        e.model = model;
        e.stillFor = 0;
        e.keptIn = 0;
        e.kept = 0;
    } else if (e.stillFor < kStillFrames) {
        ++e.stillFor;
    }
    e.seen = frame_;
    e.covers = tiles;
    if (e.stillFor < kStillFrames) {
        return State::Moving;
    }
    if (inView) {
        stillInView_.push_back(&e);
    }
    const Tiles kept = KeptTiles(e);
    ForEachTile(kept, [this](int t) { ++keptSeen_[static_cast<size_t>(t)]; });
    return kept != 0 && (kept & tiles) == tiles ? State::Kept : State::Still;
}

ShadowCasters::Tiles ShadowCasters::StaleTiles() const {
    if (generation_ == 0) {
        return kAllTiles;
    }
    Tiles stale = 0;
    for (int t = 0; t < kTiles; ++t) {
        if (keptSeen_[static_cast<size_t>(t)] != keptCount_[static_cast<size_t>(t)]) {
            stale |= Tiles{1} << t;
        }
    }
    return stale;
}

void ShadowCasters::MarkKept(Tiles tiles) {
    if (tiles == kAllTiles || generation_ == 0) {
        ++generation_;
        tiles = kAllTiles;
    }
    ForEachTile(tiles, [this](int t) { keptCount_[static_cast<size_t>(t)] = 0; });
    for (Entry* e : stillInView_) {
        const Tiles drawn = e->covers & tiles;
        e->kept = (KeptTiles(*e) & ~tiles) | drawn;
        e->keptIn = generation_;
        ForEachTile(drawn, [this](int t) { ++keptCount_[static_cast<size_t>(t)]; });
    }
    ForEachTile(tiles, [this](int t) {
        keptSeen_[static_cast<size_t>(t)] = keptCount_[static_cast<size_t>(t)];
    });
}

}  // namespace engine
