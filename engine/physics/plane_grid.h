// PlaneGrid: items filed under the square cells of the ground plane (x, z) that their box
// covers, so that what lies near a place is found without going through everything. Heights
// are ignored: the arena is flat and wide. Visits come in no particular order; callers that
// act on what they find put it in an order of their own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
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

    void Insert(const T& item, const Range& r) {
        for (int x = r.x0; x <= r.x1; ++x) {
            for (int z = r.z0; z <= r.z1; ++z) {
                cells_[Key(x, z)].push_back(item);
            }
        }
        ++count_;
    }

    void Remove(const T& item, const Range& r) {
        for (int x = r.x0; x <= r.x1; ++x) {
            for (int z = r.z0; z <= r.z1; ++z) {
                auto it = cells_.find(Key(x, z));
                if (it == cells_.end()) {
                    continue;
                }
                auto& v = it->second;
                v.erase(std::remove(v.begin(), v.end(), item), v.end());
                if (v.empty()) {
                    cells_.erase(it);
                }
            }
        }
        --count_;
    }

    // Calls f(item) for every item filed in a cell of the range; an item covering several of
    // those cells is visited once per cell.
    template <class F>
    void ForEachIn(const Range& r, F&& f) const {
        if (cells_.empty() || r.Cells() == 0) {
            return;
        }
        // A long thin query (a ray across the map) may span more cells than are filled.
        if (r.Cells() > static_cast<long long>(cells_.size())) {
            for (const auto& [key, items] : cells_) {
                const int x = static_cast<int>(static_cast<std::int32_t>(key >> 32));
                const int z = static_cast<int>(static_cast<std::int32_t>(key & 0xffffffffu));
                if (x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1) {
                    for (const T& item : items) {
                        f(item);
                    }
                }
            }
            return;
        }
        for (int x = r.x0; x <= r.x1; ++x) {
            for (int z = r.z0; z <= r.z1; ++z) {
                auto it = cells_.find(Key(x, z));
                if (it != cells_.end()) {
                    for (const T& item : it->second) {
                        f(item);
                    }
                }
            }
        }
    }

    // Items filed (each once, whatever it covers).
    size_t size() const { return count_; }

    // One number per cell, for sets of cells kept elsewhere.
    static std::uint64_t Key(int x, int z) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(z);
    }

  private:
    // Far enough for any arena; keeps the cell index inside an int.
    static constexpr float kLimit = 1.0e7f;

    int Index(float v) const {
        return static_cast<int>(std::floor(std::clamp(v, -kLimit, kLimit) / cell_));
    }
    float cell_;
    size_t count_ = 0;
    std::unordered_map<std::uint64_t, std::vector<T>> cells_;
};

}  // namespace engine
