/*
 * Pins down the complete answer of ModeRules::For for four game modes. The table holds one
 * expected ModeRules per row, and the loop asks for the rules of that row's own mode and compares
 * them one member at a time. The checks do not stop at the first mismatch, so one run reports each
 * rule that differs, along with the mode's name.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/mode_rules.h"

using namespace sinkhole;

// Each mode's answers, as the game plays them. A change here is a change of a mode's rules and
// should be one the game means to make.
TEST(ModeRules, EachModesAnswers) {
    using enum BotBrain;
    using enum DeathRule;
    using enum ModeClock;
    // The rows are filled by position, so they must follow the member order of ModeRules. Two
    // neighbouring bools swapped would still compile; the labels in the Timer row are the key to
    // the rows below it.
    const struct {
        std::string name;
        ModeRules want;
    } cases[] = {
        {"Timer",
         {GameMode::Timer, /*bots=*/true, ByRank, /*traffic=*/true, RespawnAfterDelay, TimeUp,
          /*countsRemainingHoles=*/false, /*allAtLargestSizeEnds=*/true, /*crownsLeader=*/true,
          /*keepsBestPoints=*/true, /*fanfareForClearing=*/false, /*openEnded=*/false}},
        {"Multiplayer",
         {GameMode::Multiplayer, false, ByRank, true, RespawnAfterDelay, None, false, true, true,
          false, false, true}},
        {"BattleRoyale",
         {GameMode::BattleRoyale, true, Survivor, true, Out, LastHoleStanding, true, true, true,
          false, false, false}},
        {"SpeedRun",
         {GameMode::SpeedRun, false, ByRank, false, RespawnAfterDelay, ClearedOrTimeUp, false,
          false, false, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ModeRules& got = ModeRules::For(c.want.mode);
        EXPECT_EQ(c.want.mode, got.mode);
        EXPECT_EQ(c.want.bots, got.bots);
        // A brain matters only where bots play, so the ByRank in the Multiplayer and SpeedRun rows
        // fills its place without being compared.
        if (got.bots) {
            EXPECT_EQ(c.want.botBrain, got.botBrain);
        }
        EXPECT_EQ(c.want.traffic, got.traffic);
        EXPECT_EQ(c.want.death, got.death);
        EXPECT_EQ(c.want.clock, got.clock);
        EXPECT_EQ(c.want.countsRemainingHoles, got.countsRemainingHoles);
        EXPECT_EQ(c.want.allAtLargestSizeEnds, got.allAtLargestSizeEnds);
        EXPECT_EQ(c.want.crownsLeader, got.crownsLeader);
        EXPECT_EQ(c.want.keepsBestPoints, got.keepsBestPoints);
        EXPECT_EQ(c.want.fanfareForClearing, got.fanfareForClearing);
        EXPECT_EQ(c.want.openEnded, got.openEnded);
    }
}
