/*
 * Undoes the sRGB curve on each channel, weights the results into one luminance and compares two
 * luminances as a ratio.
 */
#include "engine/math/contrast.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Linear(float channel) {
    const float v = std::clamp(channel, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float RelativeLuminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    // White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color OutlineFor(Color c) {
    const Color opaque{c.r, c.g, c.b, 1.0f};
    // White wins up to a luminance of about 0.179, where both ratios are near 4.58.
    return ContrastRatio(opaque, Color::White()) >= ContrastRatio(opaque, Color::Black())
               ? Color::White()
               : Color::Black();
}

}  // namespace engine
