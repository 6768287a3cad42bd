// UI drawing: turns the last layout pass into Dear ImGui draw commands, canvas by canvas in
// hierarchy order: images (shape, fill, rotation), text runs in their colours, alpha from the
// canvas groups, the keyboard focus ring. Only windowed runs call it.
#pragma once

struct ImDrawList;
struct ImFont;

namespace engine {

class UiSystem;

struct UiFontFaces {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};

void DrawUi(const UiSystem& ui, ImDrawList* drawList, const UiFontFaces& fonts);

}  // namespace engine
