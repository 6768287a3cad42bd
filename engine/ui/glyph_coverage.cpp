#include "engine/ui/glyph_coverage.h"

#include <utility>

namespace engine {

namespace {
// Process-wide like the atlas itself, which belongs to the one overlay context.
std::function<bool(char32_t)>& Coverage() {
    static std::function<bool(char32_t)> canDraw;
    return canDraw;
}
}  // namespace

void SetGlyphCoverage(std::function<bool(char32_t)> canDraw) {
    Coverage() = std::move(canDraw);
}

bool CanDrawGlyph(char32_t c) {
    const auto& canDraw = Coverage();
    return !canDraw || canDraw(c);
}

}  // namespace engine
