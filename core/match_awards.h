// MatchAwards: the profile experience each end of a match earns, and the one way it is added to
// the profile. Every end path of GameManager goes through here, so the parts and their order of
// saving are written once.
#pragma once

#include "core/match_result.h"

namespace sinkhole {

class PlayerData;

class MatchAwards {
  public:
    // Timed match: `place` is 1-based; points and kills are the player's at the end.
    static MatchXp TimeUp(int place, int points, int kills);
    // Battle royale: `position` is the 1-based place.
    static MatchXp BattleRoyale(int position);
    // Clearance run: the cleared share, 0..1.
    static MatchXp SpeedRun(float cleared);

    // Adds each part to the stored experience and saves before the next, so that no award is
    // lost if the game stops between two of them. Saves at least once, so that what else the
    // end changed in the profile (a best score) is stored with it.
    static void AddToProfile(PlayerData& profile, const MatchXp& xp);
};

}  // namespace sinkhole
