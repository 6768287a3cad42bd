// Picture: a decoded image in memory, 8-bit RGBA, top row first. What the resource store hands
// the renderer for a sprite; holds pixels only.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace engine
