// FisherYatesRandom: in-place shuffle of a list of any element type, drawing from the current
// runtime's random source. Touches nothing but the list it is given.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/math/random.h"

namespace sinkhole {

class FisherYatesRandom {
  public:
    // Returns the same list, shuffled.
    template <class T>
    static std::vector<T>& Fisher_Yates_CardDeck_Shuffle(std::vector<T>& list) {
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = PickIndex(i, n - i, engine::Random::value());
            using std::swap;
            swap(list[i], list[j]);
        }
        return list;
    }

    // i + floor(r * remaining), kept below i + remaining: the random value may be exactly 1,
    // which would otherwise pick the slot one past the end.
    static std::size_t PickIndex(std::size_t i, std::size_t remaining, float r) {
        if (!(r > 0.0f) || remaining == 0) {
            return i;
        }
        auto offset =
            static_cast<std::size_t>(static_cast<double>(r) * static_cast<double>(remaining));
        if (offset >= remaining) {
            offset = remaining - 1;
        }
        return i + offset;
    }
};

}  // namespace sinkhole
