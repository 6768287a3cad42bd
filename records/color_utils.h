// ColorUtils: colours from 24-bit RGB numbers and alpha replacement. Pure functions on
// engine::Color; owns no state.
#pragma once

#include <cstdint>

#include "engine/math/color.h"

namespace sinkhole {

class ColorUtils {
  public:
    // Reads 0xRRGGBB; bits above the low 24 are ignored so that 0xAARRGGBB-style numbers
    // cannot leak into the channels.
    static engine::Color HexToColor(uint32_t HexVal, float alpha);
    static engine::Color SetAlpha(engine::Color color, float alpha);
    // Alpha on the 0..255 byte scale.
    static engine::Color SetAlpha(engine::Color color, int alpha);
};

}  // namespace sinkhole
