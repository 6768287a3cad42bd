// Legibility of one colour drawn on another, as WCAG 2 measures it: relative luminance, the
// contrast ratio of two colours (1 to 21), and the outline colour that keeps a coloured text
// readable whatever the colour is. Alpha is ignored: the colours are taken as drawn opaque.
#pragma once

#include "engine/math/color.h"

namespace engine {

// Relative luminance of the colour's sRGB channels, 0 for black to 1 for white.
float RelativeLuminance(Color c);
// (lighter + 0.05) / (darker + 0.05), the same whichever comes first.
float ContrastRatio(Color a, Color b);
// Black or white, whichever stands further from `c`; either one reaches at least 4.58:1 for
// any colour, so a text outlined in it stays readable on any background.
Color OutlineFor(Color c);

}  // namespace engine
