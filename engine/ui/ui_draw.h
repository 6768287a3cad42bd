// UI drawing: turns the last layout pass into Dear ImGui draw commands, canvas by canvas in
// hierarchy order: images (shape, fill, rotation), text runs in their colours, alpha from the
// canvas groups, the keyboard focus ring. Only windowed runs call it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/color.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class UiSystem;

struct UiFontFaces {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};

// Pictures for images whose sprite names one in the resource store ("folder/name"): its GL
// texture, or 0 when there is none (the image then draws as a shape).
using UiPictures = std::function<unsigned(const std::string& sprite)>;

// One run of text at `at` (pixels, top left) in colour `c`, on a rim of the outline colour that
// contrasts most with it (engine/math/contrast.h); `alpha` multiplies both.
void DrawOutlinedText(ImDrawList* drawList, ImFont* font, float px, float x, float y, Color c,
                      std::string_view text, float alpha = 1.0f);

void DrawUi(const UiSystem& ui, ImDrawList* drawList, const UiFontFaces& fonts,
            const UiPictures& pictures = {});

}  // namespace engine
