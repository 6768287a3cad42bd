// UI drawing: turns the last layout pass into Dear ImGui draw commands, canvas by canvas in
// hierarchy order: images (shape, fill, rotation), text runs in their colours, alpha from the
// canvas groups, the keyboard focus ring. Only windowed runs call it.
#pragma once

#include <functional>
#include <string>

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

void DrawUi(const UiSystem& ui, ImDrawList* drawList, const UiFontFaces& fonts,
            const UiPictures& pictures = {});

}  // namespace engine
