/*
 * Holds the rank table and answers two questions about it: which rank an experience total falls
 * in, and what that rank looks like. Loaded values pass through VisitFields, which rebuilds the
 * table; GetRank relies on the rising totals checked there.
 */
#include "records/player_manager.h"

#include <algorithm>

#include <fmt/format.h>

namespace sinkhole {

void PlayerManager::VisitFields(engine::FieldVisitor& v) {
    // The table is written as three parallel lists, one entry per rank.
    std::vector<std::string> medals;
    std::vector<int> required;
    std::vector<engine::Color> colors;
    for (const auto& r : RankInfos) {
        medals.push_back(r.medal);
        required.push_back(r.requiredXp);
        colors.push_back(r.barColor);
    }
    v.Field("medals", medals);
    v.Field("requiredXp", required);
    v.Field("barColors", colors);
    // Each rank is left at a higher total than the one before, counted from no experience.
    for (size_t i = 0; i < required.size(); ++i) {
        // Equal totals are refused too, since GetRank could never return the later of the two.
        if (required[i] <= (i == 0 ? 0 : required[i - 1])) {
            v.Refuse("requiredXp",
                     fmt::format("entry {} ({}) is not above {}", i, required[i],
                                 i == 0 ? std::string("0")
                                        : fmt::format("entry {} ({})", i - 1, required[i - 1])));
        }
    }
    // The longest list sets the number of ranks, and a shorter one leaves defaults in the rest.
    const size_t n = std::max({medals.size(), required.size(), colors.size()});
    RankInfos.assign(n, {});
    for (size_t i = 0; i < n; ++i) {
        if (i < medals.size()) {
            RankInfos[i].medal = medals[i];
        }
        if (i < required.size()) {
            RankInfos[i].requiredXp = required[i];
        }
        if (i < colors.size()) {
            RankInfos[i].barColor = colors[i];
        }
    }
}

int PlayerManager::GetRank(int totalXp) const {
    if (RankInfos.empty()) {
        return -1;
    }
    for (size_t i = 0; i < RankInfos.size(); ++i) {
        // With totals 30, 80 and 150, a total of 30 has already left rank 0 and gives 1, and 200
        // gives the last rank, 2.
        if (RankInfos[i].requiredXp > totalXp) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(RankInfos.size()) - 1;
}

PlayerManager::PlayerRankInfos PlayerManager::GetRankInfos(int rank) const {
    if (RankInfos.empty()) {
        return {};
    }
    if (rank < 0 || static_cast<size_t>(rank) >= RankInfos.size()) {
        return RankInfos.front();
    }
    return RankInfos[static_cast<size_t>(rank)];
}

}  // namespace sinkhole
