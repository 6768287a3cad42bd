// Position: a cell of the placement grid as two integer coordinates. Plain value type with the
// arithmetic, comparison, hashing and text form the grid users need.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <fmt/format.h>

namespace sinkhole {

struct Position {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Position&) const = default;
    constexpr Position operator+(Position o) const { return {x + o.x, y + o.y}; }
    constexpr Position operator*(int k) const { return {x * k, y * k}; }
    // Equality with a value of any type: only a Position with the same coordinates is equal.
    template <class T>
    constexpr bool Equals(const T& other) const {
        if constexpr (std::is_same_v<T, Position>) {
            return *this == other;
        } else {
            return false;
        }
    }
    std::string ToString() const { return fmt::format("[Position] ({0}, {1})", x, y); }
};

}  // namespace sinkhole

template <>
struct std::hash<sinkhole::Position> {
    std::size_t operator()(const sinkhole::Position& p) const noexcept {
        const std::size_t hx = std::hash<int>{}(p.x);
        return hx ^ (std::hash<int>{}(p.y) + 0x9e3779b9u + (hx << 6) + (hx >> 2));
    }
};
