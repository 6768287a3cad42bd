/*
 * Sorts the objects that have a Rigidbody into a grid of cubes by position, and throws at the
 * first one that overfills its cube. Counts start afresh on each call.
 */
#include "engine/scene/crowding.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <fmt/format.h>

#include "engine/object/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/content.h"

namespace engine {

void CheckBodiesNotCrowded(const std::vector<GameObject*>& built, const std::string& source) {
    using Spot = std::tuple<long long, long long, long long>;
    std::map<Spot, int> bodies;
    auto cell = [](float v) {
        // Positions far outside any map (or not numbers) all land in one cell, which is fine:
        // bodies there are crowded too.
        const double c = std::floor(static_cast<double>(v) / kSpotSize);
        // Clamping comes before the cast because a double outside the range of long long has no
        // defined conversion. Floor keeps cells even across zero: 0.7 falls in cell 1, -0.1 in
        // cell -1.
        return std::isfinite(c) ? static_cast<long long>(std::clamp(c, -1e15, 1e15)) : 0LL;
    };
    for (GameObject* go : built) {
        if (!go->GetComponent<Rigidbody>()) {
            continue;
        }
        const Vector3 p = go->transform().position();
        // A new cell starts at 0, so the 17th body in it throws.
        const int n = ++bodies[{cell(p.x), cell(p.y), cell(p.z)}];
        if (n > kMaxBodiesAtOneSpot) {
            throw ContentError(fmt::format(
                "{}: object \"{}\": more than {} bodies at one spot ({:.2f}, {:.2f}, {:.2f})",
                source, go->name(), kMaxBodiesAtOneSpot, p.x, p.y, p.z));
        }
    }
}

}  // namespace engine
