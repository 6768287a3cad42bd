#include "app/world_labels.h"

#include <algorithm>
#include <vector>

#include <imgui.h>

#include "app/hud_painter.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/object/game_object.h"
#include "engine/object/kept_search.h"
#include "engine/object/transform.h"
#include "engine/render/projection.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "presentation/ui_manager.h"

namespace sinkhole {

namespace {

// Labels further than this from the camera are too small to read and are left out.
constexpr float kMaxLabelDistance = 400.0f;  // world units

}  // namespace

void DrawWorldLabels(const engine::Runtime& rt, const engine::CameraView& view, int width,
                     int height, const HudFonts& fonts) {
    // An end screen covers the match: its names would show through the panel.
    if (const GameManager* gm = GameManager::Instance();
        gm && gm->Phase() == MatchPhase::EndScreenShown) {
        return;
    }
    // The display's boxes are see-through: a name drawn under one would read into its text.
    const UIManager* display = UIManager::Instance();
    const std::vector<engine::ScreenRect> boxes =
        display ? display->DisplayBoxes() : std::vector<engine::ScreenRect>{};
    Painter painter;
    painter.dl = ImGui::GetBackgroundDrawList();
    ImFont* font = fonts.body ? fonts.body : ImGui::GetFont();
    const float size = font->FontSize * 0.8f;
    thread_local engine::KeptSearch<engine::Text> texts;
    for (const engine::Text* t : texts.Find(rt)) {
        // Text under a canvas belongs to a screen layout, not to a place in the world.
        if (t->text.empty() || t->gameObject().GetComponentInParent<engine::Canvas>()) {
            continue;
        }
        // An eaten hole's name goes with it: eliminated holes and those waiting to come back.
        const Hole* hole = t->gameObject().GetComponentInParent<Hole>();
        if (hole && hole->IsDead() && hole->references.pseudoText.Get() == t) {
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
        // In the hole's own colour on a rim that contrasts with it, over roofs and roads alike;
        // centred on the object's point both ways.
        engine::Color c = t->color;
        c.a = 1.0f;
        const ImVec2 box = painter.Size(font, t->text, 0.0f, size);
        const float x0 = at->x - box.x * 0.5f;
        const float y0 = at->y - box.y * 0.5f;
        if (std::any_of(boxes.begin(), boxes.end(), [&](const engine::ScreenRect& b) {
                return x0 < b.x + b.w && b.x < x0 + box.x && y0 < b.y + b.h && b.y < y0 + box.y;
            })) {
            continue;
        }
        engine::DrawOutlinedText(painter.dl, font, size, x0, y0, c, t->text);
    }
}

}  // namespace sinkhole
