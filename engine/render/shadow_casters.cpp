#include "engine/render/shadow_casters.h"

#include <cstring>

namespace engine {

namespace {

std::uint64_t Mix(std::uint64_t h) {
    // splitmix64's finaliser: every input bit reaches every output bit.
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

std::uint64_t HashOf(const void* key, const ShadowCasters::Model& m) {
    std::uint64_t h = Mix(reinterpret_cast<std::uintptr_t>(key));
    for (float f : m) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        h = Mix(h ^ bits);
    }
    return h;
}

}  // namespace

void ShadowCasters::BeginFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = it->second.seen == frame_ ? std::next(it) : entries_.erase(it);
    }
    ++frame_;
    signature_ = 0;
}

bool ShadowCasters::Record(const void* key, const Model& model, bool inView) {
    Entry& e = entries_[key];
    if (e.seen == 0 || e.model != model) {
        e.model = model;
        e.stillFor = 0;
    } else if (e.stillFor < kStillFrames) {
        ++e.stillFor;
    }
    e.seen = frame_;
    const bool still = e.stillFor >= kStillFrames;
    if (still && inView) {
        // A sum does not depend on the order casters are met in.
        signature_ += HashOf(key, model);
    }
    return still;
}

}  // namespace engine
