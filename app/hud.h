// HUD: draws the in-match display with Dear ImGui from a HudView: the loading screen with its
// progress and tip, the 3-2-1 countdown, the clock, remaining holes or clearance by mode, the
// player's size and points, the live top five, the respawn panel and the end-of-match result.
#pragma once

#include "app/hud_fonts.h"
#include "app/hud_view.h"
#include "engine/math/color.h"

namespace sinkhole {

// The loading screen covers the window edge to edge in this colour while the city is built.
inline constexpr engine::Color kLoadingBackdrop{0.09f, 0.13f, 0.2f, 1.0f};

// Draws into the current ImGui frame (between Overlay::BeginFrame and EndFrame).
void DrawHud(const HudView& view, const HudFonts& fonts);

}  // namespace sinkhole
