// The crown over the leading hole (the EnableLeaderCrown switch): the hole with the most points,
// once someone has scored, wears it; every other hole takes it off.
#pragma once

#include <vector>

namespace sinkhole {

class Hole;

// `ranked` is the match's holes best first, as the ranking shows them.
void CrownTheLeader(const std::vector<Hole*>& ranked);

}  // namespace sinkhole
