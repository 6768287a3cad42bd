#include "app/world_labels.h"

#include <imgui.h>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/projection.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace sinkhole {

namespace {

// Labels further than this from the camera are too small to read and are left out.
constexpr float kMaxLabelDistance = 400.0f;  // world units

ImU32 ToImColor(engine::Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

}  // namespace

void DrawWorldLabels(const engine::Runtime& rt, const engine::CameraView& view, int width,
                     int height, const HudFonts& fonts) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    ImFont* font = fonts.body ? fonts.body : ImGui::GetFont();
    const float size = font->FontSize * 0.8f;
    for (const engine::Text* t : rt.FindObjectsOfType<engine::Text>()) {
        // Text under a canvas belongs to a screen layout, not to a place in the world.
        if (t->text.empty() || t->gameObject().GetComponentInParent<engine::Canvas>()) {
            continue;
        }
        const engine::Vector3 p = t->transform().position();
        if (engine::Vector3::Distance(p, view.position) > kMaxLabelDistance) {
            continue;
        }
        const auto at = engine::WorldToScreen(view, width, height, p);
        if (!at || at->x < 0 || at->y < 0 || at->x > static_cast<float>(width) ||
            at->y > static_cast<float>(height)) {
            continue;
        }
        const char* b = t->text.c_str();
        const char* e = b + t->text.size();
        const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, b, e);
        const ImVec2 corner(at->x - extent.x * 0.5f, at->y - extent.y * 0.5f);
        dl->AddText(font, size, ImVec2(corner.x + 1.5f, corner.y + 1.5f), IM_COL32(0, 0, 0, 200), b,
                    e);
        // Shadow colours are deep; lifted towards white they read over roofs and roads alike.
        engine::Color c = engine::Color::Lerp(t->color, engine::Color::White(), 0.45f);
        c.a = 1.0f;
        dl->AddText(font, size, corner, ToImColor(c), b, e);
    }
}

}  // namespace sinkhole
