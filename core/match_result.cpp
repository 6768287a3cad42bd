/*
 * Sorts holes by points on the function's own copy of the list, and finds a hole's place in such a
 * ranking.
 */
#include "core/match_result.h"

#include <algorithm>

#include "core/hole.h"

namespace sinkhole {

std::vector<Hole*> RankByPoints(std::vector<Hole*> holes) {
    std::stable_sort(holes.begin(), holes.end(),
                     [](const Hole* a, const Hole* b) { return a->Points() > b->Points(); });
    return holes;
}

int PlaceIn(const std::vector<Hole*>& ranking, const Hole* hole) {
    auto it = std::find(ranking.begin(), ranking.end(), hole);
    // The second entry has offset 1 and so gets place 2.
    return it == ranking.end() ? 0 : static_cast<int>(it - ranking.begin()) + 1;
}

}  // namespace sinkhole
