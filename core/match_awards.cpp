/*
 * Turns a match's outcome into experience parts and adds them to the profile. Each builder fills
 * the parts its mode awards and leaves the rest at 0, which AddToProfile skips, so that step needs
 * no knowledge of the mode.
 */
#include "core/match_awards.h"

#include "core/formulas.h"
#include "core/player_data.h"

namespace sinkhole {

MatchXp MatchAwards::TimeUp(int place, int points, int kills) {
    MatchXp xp;
    // The conversion counts ranks from 0, so first place passes 0.
    xp.place = Formulas::ConvertRankToXp(place - 1);
    xp.score = Formulas::ConvertScoreToXp(points);
    xp.kills = Formulas::ConvertKillsToXp(kills);
    return xp;
}

MatchXp MatchAwards::BattleRoyale(int position) {
    MatchXp xp;
    xp.place = Formulas::ConvertRankToXpBattleRoyale(position - 1);
    return xp;
}

MatchXp MatchAwards::SpeedRun(float cleared) {
    MatchXp xp;
    xp.cleared = Formulas::ConvertRatioToXp(cleared);
    return xp;
}

void MatchAwards::AddToProfile(PlayerData& profile, const MatchXp& xp) {
    bool saved = false;
    for (const int part : {xp.place, xp.score, xp.kills, xp.cleared}) {
        if (part != 0) {
            // Xp() reads the stored value, so each part must be saved before the next is added:
            // 100 stored with parts 50 and 20 gives 150, then 170.
            profile.SetXp(Formulas::AddSaturating(profile.Xp(), part));
            profile.SaveData();
            saved = true;
        }
    }
    // A best score set beside the award is stored even when the award is nothing.
    if (!saved) {
        profile.SaveData();
    }
}

}  // namespace sinkhole
