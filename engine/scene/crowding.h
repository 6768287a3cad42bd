// The check that content does not pile physics bodies onto one spot. Bodies that overlap each
// other all pay for every pair of their shapes in every physics step, so a hundred copies of one
// body at one place stall the game for minutes; no sensible scene does that.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// At most this many bodies (objects with a Rigidbody) may stand within one spot.
constexpr int kMaxBodiesAtOneSpot = 16;
// The side of a spot, in world units.
constexpr float kSpotSize = 0.5f;

// Throws ContentError naming `source` and the first object past the limit.
void CheckBodiesNotCrowded(const std::vector<GameObject*>& built, const std::string& source);

}  // namespace engine
