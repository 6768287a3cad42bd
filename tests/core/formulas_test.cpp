/*
 * Checks the experience formulas at the arguments where their results change: both sides of a
 * threshold, values below the valid range, NaN and the ends of the int range. A single table holds
 * the cases, so the formulas run while the table is built and the loop after it only compares. The
 * formulas are called as static functions with no setup, and no row depends on another. The last
 * row adds three conversions together, as the award for a timed match does.
 */
#include <climits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/formulas.h"

using sinkhole::Formulas;

// Neighbouring rows mark where a rule changes: a ratio of 0.19999 pays 0 and 0.2 pays 1, and the
// requirement jumps from 29 at level 8 to 66 at level 9. Score conversion rounds down rather than
// toward zero: 250 gives 2, but -50 gives -1, where plain integer division by 100 would give 0.
TEST(Formulas, ConversionsAtTheirEdges) {
    const struct {
        // The call as text, because two differing ints alone would not tell which row they came
        // from.
        std::string call;
        int got;
        // Sums past the int range are expected to stop at the nearer end: INT_MAX + 28 stays
        // INT_MAX and INT_MIN - 1 stays INT_MIN. INT_MIN + INT_MAX fits, so it gives a plain -1.
        int want;
    } cases[] = {
        {"GetXpRequiredToLevelUp(1)", Formulas::GetXpRequiredToLevelUp(1), 10},
        {"GetXpRequiredToLevelUp(8)", Formulas::GetXpRequiredToLevelUp(8), 29},
        {"GetXpRequiredToLevelUp(9)", Formulas::GetXpRequiredToLevelUp(9), 66},
        {"GetXpRequiredToLevelUp(19)", Formulas::GetXpRequiredToLevelUp(19), 136},
        {"GetXpRequiredToLevelUp(25)", Formulas::GetXpRequiredToLevelUp(25), 143},
        {"GetXpRequiredToLevelUp(-3)", Formulas::GetXpRequiredToLevelUp(-3), 0},
        {"GetXpPerPoint(14)", Formulas::GetXpPerPoint(14), 14},
        {"GetXpPerPoint(15)", Formulas::GetXpPerPoint(15), 16},
        {"GetXpPerPoint(20)", Formulas::GetXpPerPoint(20), 29},
        {"GetXpPerPoint(40)", Formulas::GetXpPerPoint(40), 29},
        {"GetXpPerPoint(-1)", Formulas::GetXpPerPoint(-1), 0},
        {"GetXpByEatingPlayer(7)", Formulas::GetXpByEatingPlayer(7), 35},
        {"GetXpByEatingPlayer(INT_MAX)", Formulas::GetXpByEatingPlayer(INT_MAX), INT_MAX},
        {"ConvertRatioToXp(0)", Formulas::ConvertRatioToXp(0.0f), 0},
        {"ConvertRatioToXp(0.19999)", Formulas::ConvertRatioToXp(0.19999f), 0},
        {"ConvertRatioToXp(0.2)", Formulas::ConvertRatioToXp(0.2f), 1},
        {"ConvertRatioToXp(0.5)", Formulas::ConvertRatioToXp(0.5f), 5},
        {"ConvertRatioToXp(0.7)", Formulas::ConvertRatioToXp(0.7f), 8},
        {"ConvertRatioToXp(0.8)", Formulas::ConvertRatioToXp(0.8f), 20},
        {"ConvertRatioToXp(0.9)", Formulas::ConvertRatioToXp(0.9f), 30},
        {"ConvertRatioToXp(0.95)", Formulas::ConvertRatioToXp(0.95f), 50},
        {"ConvertRatioToXp(0.989)", Formulas::ConvertRatioToXp(0.989f), 50},
        {"ConvertRatioToXp(0.99)", Formulas::ConvertRatioToXp(0.99f), 100},
        {"ConvertRatioToXp(1)", Formulas::ConvertRatioToXp(1.0f), 100},
        {"ConvertRatioToXp(NaN)", Formulas::ConvertRatioToXp(std::nanf("")), 0},
        {"ConvertRankToXpBattleRoyale(0)", Formulas::ConvertRankToXpBattleRoyale(0), 30},
        {"ConvertRankToXpBattleRoyale(1)", Formulas::ConvertRankToXpBattleRoyale(1), 20},
        {"ConvertRankToXpBattleRoyale(8)", Formulas::ConvertRankToXpBattleRoyale(8), 2},
        {"ConvertRankToXpBattleRoyale(9)", Formulas::ConvertRankToXpBattleRoyale(9), 1},
        {"ConvertRankToXpBattleRoyale(-1)", Formulas::ConvertRankToXpBattleRoyale(-1), 1},
        {"ConvertRankToXp(0)", Formulas::ConvertRankToXp(0), 20},
        {"ConvertRankToXp(3)", Formulas::ConvertRankToXp(3), 2},
        {"ConvertRankToXp(4)", Formulas::ConvertRankToXp(4), 2},
        {"ConvertRankToXp(5)", Formulas::ConvertRankToXp(5), 1},
        {"ConvertRankToXp(-1)", Formulas::ConvertRankToXp(-1), 1},
        {"ConvertScoreToXp(99)", Formulas::ConvertScoreToXp(99), 0},
        {"ConvertScoreToXp(250)", Formulas::ConvertScoreToXp(250), 2},
        {"ConvertScoreToXp(-50)", Formulas::ConvertScoreToXp(-50), -1},
        {"ConvertScoreToXp(INT_MAX)", Formulas::ConvertScoreToXp(INT_MAX), 21474836},
        {"ConvertKillsToXp(3)", Formulas::ConvertKillsToXp(3), 3},
        {"AddSaturating(2, 3)", Formulas::AddSaturating(2, 3), 5},
        {"AddSaturating(INT_MAX, 28)", Formulas::AddSaturating(INT_MAX, 28), INT_MAX},
        {"AddSaturating(INT_MAX - 1, 1)", Formulas::AddSaturating(INT_MAX - 1, 1), INT_MAX},
        {"AddSaturating(INT_MIN, -1)", Formulas::AddSaturating(INT_MIN, -1), INT_MIN},
        {"AddSaturating(INT_MIN, INT_MAX)", Formulas::AddSaturating(INT_MIN, INT_MAX), -1},
        // A timed match won with 1,234 points and 3 kills.
        {"timed win",
         Formulas::ConvertRankToXp(0) + Formulas::ConvertScoreToXp(1234) +
             Formulas::ConvertKillsToXp(3),
         35},
    };
    for (const auto& c : cases) {
        // EXPECT rather than ASSERT keeps the loop going, so one run reports each row that is off.
        EXPECT_EQ(c.want, c.got) << c.call;
    }
}
