// Position: a cell of the placement grid as two integer coordinates. Plain value type.
#pragma once

namespace sinkhole {

struct Position {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Position&) const = default;
};

}  // namespace sinkhole
