// Which characters the display can draw: the window's font atlas is baked once, with the glyphs
// it was told of, so a text typed later may hold characters it has no picture for. With no atlas
// (headless runs, tests) every character counts as drawable.
#pragma once

#include <functional>

namespace engine {

// Set by whoever bakes the atlas; an empty function forgets it.
void SetGlyphCoverage(std::function<bool(char32_t)> canDraw);
bool CanDrawGlyph(char32_t c);

}  // namespace engine
