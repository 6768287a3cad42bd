// World labels: every active Text in the world (the holes' names, the respawn seconds over a
// waiting hole) drawn over the picture where its object stands, centred, outlined to
// stay readable in any hole's colour.
// Draws into the current ImGui frame, behind the HUD's panels; nothing once an end screen is up.
#pragma once

#include "app/hud_fonts.h"
#include "engine/render/renderer.h"

namespace engine {
class Runtime;
}

namespace sinkhole {

void DrawWorldLabels(const engine::Runtime& rt, const engine::CameraView& view, int width,
                     int height, const HudFonts& fonts);

}  // namespace sinkhole
