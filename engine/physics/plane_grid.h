// PlaneGrid: items filed under the square cells of the ground plane (x, z) that their box
// covers, so that what lies near a place is found without going through everything. Heights
// are ignored: the arena is flat and wide. The cells are one array over the area filed so far,
// grown as items arrive farther out. Callers that act on what they find put it in an order of
// their own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class PlaneGrid {
  public:
    // Cells from (x0, z0) to (x1, z1), both included.
    struct Range {
        int x0 = 0;
        int z0 = 0;
        int x1 = -1;
        int z1 = -1;
        long long Cells() const {
            return x1 < x0 || z1 < z0 ? 0 : static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1);
        }
    };

    explicit PlaneGrid(float cellSize) : cell_(cellSize) {}

    // The cells a box covers; a box that is not finite covers none.
    Range Cover(float minX, float minZ, float maxX, float maxZ) const {
        Range r;
        if (!(std::isfinite(minX) && std::isfinite(minZ) && std::isfinite(maxX) &&
              std::isfinite(maxZ))) {
            return r;
        }
        r.x0 = Index(minX);
        r.z0 = Index(minZ);
        r.x1 = Index(maxX);
        r.z1 = Index(maxZ);
        return r;
    }

    // False, and nothing filed, when the grid would grow past its size limit.
    bool Insert(const T& item, const Range& r) {
        if (r.Cells() == 0 || !Cover(r)) {
            return false;
        }
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                cells_[At(x, z)].push_back(item);
                filled_[At(x, z)] = 1;
            }
        }
        ++count_;
        return true;
    }

    // `r` must be the range the item was filed with.
    void Remove(const T& item, const Range& r) {
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                auto& v = cells_[At(x, z)];
                v.erase(std::remove(v.begin(), v.end(), item), v.end());
                filled_[At(x, z)] = v.empty() ? 0 : 1;
            }
        }
        --count_;
    }

    // Calls f(item) for every item filed in a cell of the range; an item covering several of
    // those cells is visited once per cell.
    template <class F>
    void ForEachIn(const Range& r, F&& f) const {
        const int x0 = std::max(r.x0, area_.x0);
        const int x1 = std::min(r.x1, area_.x1);
        const int z0 = std::max(r.z0, area_.z0);
        const int z1 = std::min(r.z1, area_.z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // Most cells looked at hold nothing; their flags lie closer together.
                if (!filled_[At(x, z)]) {
                    continue;
                }
                for (const T& item : cells_[At(x, z)]) {
                    f(item);
                }
            }
        }
    }

    // Items filed (each once, whatever it covers).
    size_t size() const { return count_; }

  private:
    // Far enough for any arena; keeps the cell index inside an int.
    static constexpr float kLimit = 1.0e7f;
    // Cells the grid may hold; an arena needs a few thousand.
    static constexpr long long kMaxCells = 1 << 22;

    int Index(float v) const {
        return static_cast<int>(std::floor(std::clamp(v, -kLimit, kLimit) / cell_));
    }
    size_t At(int x, int z) const {
        return static_cast<size_t>(z - area_.z0) * static_cast<size_t>(area_.x1 - area_.x0 + 1) +
               static_cast<size_t>(x - area_.x0);
    }
    // Grows the cells held to take in `r`, with room around for what comes next.
    bool Cover(const Range& r) {
        if (area_.Cells() > 0 && r.x0 >= area_.x0 && r.x1 <= area_.x1 && r.z0 >= area_.z0 &&
            r.z1 <= area_.z1) {
            return true;
        }
        constexpr int kSlack = 8;
        Range grown{r.x0 - kSlack, r.z0 - kSlack, r.x1 + kSlack, r.z1 + kSlack};
        if (area_.Cells() > 0) {
            grown = {std::min(grown.x0, area_.x0), std::min(grown.z0, area_.z0),
                     std::max(grown.x1, area_.x1), std::max(grown.z1, area_.z1)};
        }
        if (grown.Cells() > kMaxCells) {
            return false;
        }
        std::vector<std::vector<T>> cells(static_cast<size_t>(grown.Cells()));
        std::vector<unsigned char> filled(cells.size(), 0);
        const Range old = area_;
        for (int z = old.z0; z <= old.z1; ++z) {
            for (int x = old.x0; x <= old.x1; ++x) {
                const size_t to = static_cast<size_t>(z - grown.z0) *
                                      static_cast<size_t>(grown.x1 - grown.x0 + 1) +
                                  static_cast<size_t>(x - grown.x0);
                cells[to] = std::move(cells_[At(x, z)]);
                filled[to] = filled_[At(x, z)];
            }
        }
        cells_ = std::move(cells);
        filled_ = std::move(filled);
        area_ = grown;
        return true;
    }

    float cell_;
    size_t count_ = 0;
    Range area_;  // the cells held, none at first
    std::vector<std::vector<T>> cells_;
    std::vector<unsigned char> filled_;  // per cell: it holds an item
};

}  // namespace engine
