// Formulas: every number by which play turns into experience, both the in-match experience of a
// hole (its level thresholds and rewards) and the profile experience earned at a match's end.
// Pure functions over fixed tables; no state, no engine access.
#pragma once

#include <array>

namespace sinkhole {

class Formulas {
  public:
    // Experience a hole at size level i needs for level i + 1. Index 8 holds 29 on purpose, not
    // the 59 of the +7 progression.
    static constexpr std::array<int, 21> CLASSIC_XP_TABLE = {
        0, 10, 17, 24, 31, 38, 45, 52, 29, 66, 73, 80, 87, 94, 101, 108, 115, 122, 129, 136, 143};
    // Points (and experience) paid for an object of grade i; grades above 14 pay more.
    static constexpr std::array<int, 21> POINTS_PER_SIZE_TABLE = {
        0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 23, 28, 29};
    // Profile experience by 0-based final place.
    static constexpr std::array<int, 9> BATTLE_ROYALE_PLACE_XP_TABLE = {30, 20, 15, 10, 8,
                                                                        6,  4,  3,  2};
    static constexpr std::array<int, 5> TIMER_PLACE_XP_TABLE = {20, 10, 5, 2, 2};

    // Table lookups clamp their argument, so any integer is valid.
    static int GetXpRequiredToLevelUp(int currentSize);
    static int GetXpPerPoint(int size);
    static int GetXpByEatingPlayer(int otherPlayerLevel);
    // Speed-run result: the cleared share of the map (0..1) to experience.
    static int ConvertRatioToXp(float ratio);
    // Places are 0-based (0 is first); places outside the table, negative ones too, give 1.
    static int ConvertRankToXpBattleRoyale(int rank);
    static int ConvertRankToXp(int rank);
    static int ConvertScoreToXp(int score);
    static int ConvertKillsToXp(int k);

    // a + b held to the int range: stored experience and sums over content can be anything the
    // files say, and an award must never wrap a profile around to a negative value.
    static int AddSaturating(int a, int b);
};

}  // namespace sinkhole
