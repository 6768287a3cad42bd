// The loading tip a match shows: on a new device the tips in list order, one per match, counted
// by the stored "TIPS"; once every tip has been shown in order, one drawn at random.
#pragma once

#include <string>

namespace engine {
class Prefs;
class RandomSource;
}  // namespace engine

namespace sinkhole {

// The phrase key of the tip to show now. Stores and saves the next counter value while tips are
// still shown in order; `random` is drawn from only after that.
std::string NextLoadingTip(engine::Prefs& prefs, engine::RandomSource& random);

}  // namespace sinkhole
