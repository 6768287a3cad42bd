// The HUD font atlas on the GPU: its one-channel pixels uploaded as a single-channel texture
// that reads as white with the glyph's coverage for alpha, which is what ImGui's shader expects
// of a four-channel atlas, at a quarter of the memory in the driver.
#pragma once

#include <imgui.h>

namespace sinkhole {

// Bakes the atlas if it is not yet baked, uploads it, hands its texture to ImGui and frees what
// only the baking needed: the font files read and the atlas's CPU pixels. The atlas cannot be
// baked again afterwards. Needs the window's GL context current.
unsigned UploadFontAtlas(ImFontAtlas& atlas);
void DeleteFontAtlasTexture(unsigned texture);

}  // namespace sinkhole
