/*
 * Keeps two readings, each taken once from the first sample at or past its mark.
 */
#include "app/first_minute.h"

namespace sinkhole {

void FirstMinute::Sample(double sincePlay, int size, bool dead) {
    if (sizeAt20_ < 0 && sincePlay >= kSizeAtSeconds) {
        sizeAt20_ = size;
    }
    if (aliveAt60_ < 0 && sincePlay >= kAliveAtSeconds) {
        aliveAt60_ = dead ? 0 : 1;
    }
}

nlohmann::json FirstMinute::Finish(int size, bool dead) const {
    // A match that ends at 45 s reports its kept 20 s size, but the closing `dead`.
    return {{"size_at_20s", sizeAt20_ >= 0 ? sizeAt20_ : size},
            {"alive_at_60s", aliveAt60_ >= 0 ? aliveAt60_ == 1 : !dead}};
}

}  // namespace sinkhole
