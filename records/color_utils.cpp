/*
 * Turns packed RGB numbers and byte alphas into the engine's float colours, where 255 maps to 1.0.
 */
#include "records/color_utils.h"

namespace sinkhole {

namespace {
// Shift 8 on 0xFF9A01 picks 0x9A, or 154, giving about 0.604.
float Channel(uint32_t value, unsigned shift) {
    return static_cast<float>((value >> shift) & 0xFFu) / 255.0f;
}
}  // namespace

engine::Color ColorUtils::HexToColor(uint32_t HexVal, float alpha) {
    return {Channel(HexVal, 16), Channel(HexVal, 8), Channel(HexVal, 0), alpha};
}

engine::Color ColorUtils::SetAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

engine::Color ColorUtils::SetAlpha(engine::Color color, int alpha) {
    // The int overload divides: 51 gives 0.2, whereas 1 gives 1/255, not full opacity as 1.0f
    // does.
    color.a = static_cast<float>(alpha) / 255.0f;
    return color;
}

}  // namespace sinkhole
