// HUD glyphs: every character the display may meet beyond Latin: the bots' and the player's
// names, the phrases of every language and the labels the game writes itself. The font atlas is
// baked once, so it has to know them up front.
#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace sinkhole {

std::string HudGlyphText(engine::Runtime& rt);

}  // namespace sinkhole
