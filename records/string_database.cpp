/*
 * Builds the lists of loading tip keys, one general list and one for each game mode. The lists
 * hold keys and not texts, so they stay the same when the language changes. Each is a
 * function-local static, built on first use and handed out by reference.
 */
#include "records/string_database.h"

#include <initializer_list>

#include <fmt/format.h>

namespace sinkhole {

const std::vector<std::string>& StringDatabase::LIST_TIPS() {
    static const std::vector<std::string> tips = [] {
        std::vector<std::string> t;
        // The bound is inclusive, giving eleven keys.
        for (int i = 0; i <= 10; ++i) {
            t.push_back(fmt::format("TXT_LOADING_TIPS_{}", i));
        }
        return t;
    }();
    return tips;
}

const std::vector<std::string>& StringDatabase::ModeTips(HoleLobbyManager::GameMode mode) {
    // The shared tips by number; each mode leaves out the ones about other modes (and a solo
    // run those about other holes).
    const auto with = [](std::vector<std::string> own, std::initializer_list<int> shared) {
        for (int i : shared) {
            own.push_back(fmt::format("TXT_LOADING_TIPS_{}", i));
        }
        return own;
    };
    // Order matters here: tips 5 and 9 appear only in this list and lead its shared part, as 4
    // does for the battle royale and 6 for the solo run.
    static const std::vector<std::string> timer =
        with({"TXT_LOADING_TIMER_TIPS_0", "TXT_LOADING_TIMER_TIPS_1", "TXT_LOADING_TIMER_TIPS_2"},
             {5, 9, 0, 1, 2, 3, 7, 8, 10});
    static const std::vector<std::string> multi =
        with({"TXT_LOADING_MULTI_TIPS_0", "TXT_LOADING_MULTI_TIPS_1"}, {0, 1, 2, 3, 7, 8});
    static const std::vector<std::string> royale =
        with({"TXT_LOADING_BR_TIPS_0", "TXT_LOADING_BR_TIPS_1"}, {4, 0, 1, 2, 3, 8, 10});
    static const std::vector<std::string> solo =
        with({"TXT_LOADING_SOLO_TIPS_0", "TXT_LOADING_SOLO_TIPS_1", "TXT_LOADING_SOLO_TIPS_2"},
             {6, 0, 2, 3, 8, 10});
    switch (mode) {
        case HoleLobbyManager::GameMode::Timer:
            return timer;
        case HoleLobbyManager::GameMode::Multiplayer:
            return multi;
        case HoleLobbyManager::GameMode::BattleRoyale:
            return royale;
        case HoleLobbyManager::GameMode::SpeedRun:
            return solo;
    }
    // Reached only by a value outside the four named modes.
    return timer;
}

}  // namespace sinkhole
