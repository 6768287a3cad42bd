// The world's lists of slot records and of slots waiting for work: taken in the order of the
// records, so that work done from a list happens as a scan of every record would do it, and
// kept free of records that left. Internal to the physics units.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::detail {

// The listed slots, by their place in the world's records, into `out`; `listed` is left empty.
template <class Slot>
void TakeInOrder(std::vector<Slot*>& listed, std::vector<Slot*>& out) {
    out.clear();
    out.swap(listed);
    std::sort(out.begin(), out.end(),
              [](const Slot* a, const Slot* b) { return a->index < b->index; });
}

// Takes a slot that is going out of a list that holds it when `flag` says so.
template <class Slot>
void Unlist(std::vector<Slot*>& list, bool& flag, Slot* slot) {
    if (flag) {
        list.erase(std::remove(list.begin(), list.end(), slot), list.end());
        flag = false;
    }
}

// Closes the gaps freed records left, from the first of them on, and numbers the records
// after it again; `first` is the first gap's place, or past the end when there is none.
template <class Slot>
void CloseGaps(std::vector<std::unique_ptr<Slot>>& records, size_t& first) {
    if (first >= records.size()) {
        first = static_cast<size_t>(-1);
        return;
    }
    const auto from = records.begin() + static_cast<std::ptrdiff_t>(first);
    records.erase(std::remove(from, records.end(), nullptr), records.end());
    for (size_t i = first; i < records.size(); ++i) {
        records[i]->index = i;
    }
    first = static_cast<size_t>(-1);
}

}  // namespace engine::detail
