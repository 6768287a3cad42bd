/*
 * Buffers swallow events in a per-runtime service until the reader takes them.
 */
#include "world/swallow_feed.h"

#include <algorithm>
#include <utility>

#include "core/hole.h"
#include "engine/object/transform.h"
#include "engine/runtime.h"
#include "world/falling_object.h"

namespace sinkhole {

SwallowFeed& SwallowFeed::Current() {
    return engine::Runtime::Get().Service<SwallowFeed>();
}

void SwallowFeed::Record(const Hole& by, const FallingObject& what) {
    SwallowFeed& feed = Current();
    if (!feed.listening) {
        return;
    }
    // Copies plain values, so entries outlive both objects; a size of 25 is stored as 20, 0 as 1.
    feed.entries.push_back(
        {by.isLocalPlayer, std::clamp(what.SizeRequired(), 1, 20), by.transform().position()});
}

std::vector<SwallowFeed::Entry> SwallowFeed::Take() {
    return std::exchange(entries, {});
}

}  // namespace sinkhole
