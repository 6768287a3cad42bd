#include "core/mode_rules.h"

#include <cstddef>

namespace sinkhole {

namespace {
using enum BotBrain;
using enum DeathRule;
using enum ModeClock;

// In the enum's order, so that a mode indexes its row.
constexpr ModeRules kRules[] = {
    {.mode = GameMode::Timer,
     .bots = true,
     .botBrain = ByRank,
     .traffic = true,
     .death = RespawnAfterDelay,
     .clock = TimeUp,
     .countsRemainingHoles = false,
     .allAtLargestSizeEnds = true,
     .crownsLeader = true,
     .keepsBestPoints = true,
     .fanfareForClearing = false,
     .openEnded = false},
    {.mode = GameMode::Multiplayer,
     .bots = false,
     .botBrain = ByRank,
     .traffic = true,
     .death = RespawnAfterDelay,
     .clock = None,
     .countsRemainingHoles = false,
     // Its only end: without it a hole alone in the town would play on for ever.
     .allAtLargestSizeEnds = true,
     .crownsLeader = true,
     .keepsBestPoints = false,
     .fanfareForClearing = false,
     .openEnded = true},
    {.mode = GameMode::BattleRoyale,
     .bots = true,
     .botBrain = Survivor,
     .traffic = true,
     .death = Out,
     .clock = LastHoleStanding,
     .countsRemainingHoles = true,
     .allAtLargestSizeEnds = true,
     .crownsLeader = true,
     .keepsBestPoints = false,
     .fanfareForClearing = false,
     .openEnded = false},
    {.mode = GameMode::SpeedRun,
     .bots = false,
     .botBrain = ByRank,
     .traffic = false,
     .death = RespawnAfterDelay,
     .clock = ClearedOrTimeUp,
     .countsRemainingHoles = false,
     // The run is scored by what is left of the map, which the largest size goes on clearing.
     .allAtLargestSizeEnds = false,
     .crownsLeader = false,
     .keepsBestPoints = false,
     .fanfareForClearing = true,
     .openEnded = false},
};

static_assert(OneRowPerModeInOrder(kRules), "one row per game mode, in the enum's order");
}  // namespace

const ModeRules& ModeRules::For(GameMode mode) {
    return kRules[static_cast<size_t>(mode)];
}

}  // namespace sinkhole
