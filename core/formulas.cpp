#include "core/formulas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace sinkhole {

namespace {

template <std::size_t N>
int Clamped(const std::array<int, N>& table, int index) {
    return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

template <std::size_t N>
int OrOne(const std::array<int, N>& table, int index) {
    return index >= 0 && index < static_cast<int>(N) ? table[static_cast<std::size_t>(index)] : 1;
}

}  // namespace

int Formulas::GetXpRequiredToLevelUp(int currentSize) {
    return Clamped(CLASSIC_XP_TABLE, currentSize);
}

int Formulas::GetXpPerPoint(int size) {
    return Clamped(POINTS_PER_SIZE_TABLE, size);
}

int Formulas::GetXpByEatingPlayer(int otherPlayerLevel) {
    // Saturates instead of overflowing; real levels are 1 to 20.
    const std::int64_t xp = static_cast<std::int64_t>(otherPlayerLevel) * 5;
    return static_cast<int>(std::clamp<std::int64_t>(xp, INT_MIN, INT_MAX));
}

int Formulas::ConvertRatioToXp(float ratio) {
    // A share that is not a number (an empty map) earns nothing rather than the top reward.
    if (std::isnan(ratio)) {
        return 0;
    }
    // Bounds are single-precision and exclusive: a ratio of exactly 0.2f is in the second row.
    struct Row {
        float below;
        int xp;
    };
    static constexpr Row kRows[] = {{0.2f, 0},  {0.5f, 1},   {0.7f, 5},  {0.8f, 8},
                                    {0.9f, 20}, {0.95f, 30}, {0.99f, 50}};
    for (const Row& row : kRows) {
        if (ratio < row.below) {
            return row.xp;
        }
    }
    return 100;
}

int Formulas::ConvertRankToXpBattleRoyale(int rank) {
    return OrOne(BATTLE_ROYALE_PLACE_XP_TABLE, rank);
}

int Formulas::ConvertRankToXp(int rank) {
    return OrOne(TIMER_PLACE_XP_TABLE, rank);
}

int Formulas::ConvertScoreToXp(int score) {
    // Rounded down, so a negative score costs experience rather than rounding towards zero.
    return static_cast<int>(std::floor(static_cast<double>(score) / 100.0));
}

int Formulas::ConvertKillsToXp(int k) {
    return k;
}

int Formulas::AddSaturating(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace sinkhole
