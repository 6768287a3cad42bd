// ModeRules: what each game mode decides about a match, one table row per mode, so that a place
// that differs by mode asks the question ("does this mode have bots?") rather than which mode it
// is. Each field is named after the decision it makes; each answer is the game's behaviour as it
// stands, including where a mode's answer looks accidental (the next change of a rule is one cell).
//
// How a match ends decides the rest: each end (MatchEnd) grants its own experience (MatchAwards)
// and opens its own end screen. The time-up end: place, points and kills; the battle-royale end:
// place; the clearance end: the cleared share.
#pragma once

#include <cstddef>

#include "records/hole_lobby_manager.h"  // GameMode

namespace sinkhole {

// True when a table of rows by mode (each with its `mode`) has one row per game mode, in the
// enum's order, so that a mode indexes its row.
template <class Row, size_t N>
constexpr bool OneRowPerModeInOrder(const Row (&rows)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (static_cast<size_t>(rows[i].mode) != i) {
            return false;
        }
    }
    return N == 4;
}

// The routine that watches for the match's end once the countdown is over.
enum class ModeClock {
    None,              // nothing: the match has no end of its own
    TimeUp,            // counts the timed match's seconds down; at zero, the time-up end
    ClearedOrTimeUp,   // each frame: the map cleared or the run's seconds gone, the clearance end
    LastHoleStanding,  // each second: one hole alive or none ends the match 3 s later, no result
};

// What steers the bots.
enum class BotBrain {
    ByRank,    // easy, normal, hard or the alternate one, drawn by the bot's rank
    Survivor,  // the battle royale's bot
};

// What being eaten does to a hole.
enum class DeathRule {
    RespawnAfterDelay,  // back in play after the respawn countdown
    Out,  // eliminated: it leaves the match's holes, and the player's own elimination ends it
};

struct ModeRules {
    GameMode mode;
    bool bots;          // the match is filled up with bots
    BotBrain botBrain;  // read only where `bots` is set
    bool traffic;       // the arena's walkers and cars come out during play
    DeathRule death;
    ModeClock clock;
    bool countsRemainingHoles;  // the display shows how many holes are left from the start of play
    bool allAtLargestSizeEnds;  // every hole at the largest size ends the match as a shared win
    bool crownsLeader;          // the hole in first place wears the crown
    bool keepsBestPoints;       // the time-up end records the player's best points
    // The end's fanfare is the winner's for anything swallowed, whatever the place, and the
    // loser's for a run that swallowed nothing; otherwise first place or a draw wins it.
    bool fanfareForClearing;
    bool openEnded;  // nothing ends it, so a run without a player stops it after a while

    static const ModeRules& For(GameMode mode);
};

}  // namespace sinkhole
