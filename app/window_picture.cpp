/*
 * Draws one frame in layers: the scene or a plain sky first, then everything that goes through
 * ImGui between the overlay's BeginFrame and EndFrame. The camera view is copied and shaken once,
 * and the scene and the name labels share that copy, so they move together. Widgets go to ImGui's
 * background list, the warning lines and readouts to its foreground list, which lies above
 * whatever the order of the calls.
 */
#include "app/window_picture.h"

#include <string>

#include <imgui.h>

#include "app/hud_painter.h"
#include "app/overlay.h"
#include "app/windowed_feedback.h"
#include "app/world_labels.h"
#include "engine/platform/prefs.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/grayscale_effect.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_system.h"

namespace sinkhole {

void WindowPicture::Draw() const {
    engine::CameraView view;
    // With no main camera the default view is used, and the frame is still drawn.
    if (const engine::Camera* main = engine::Camera::main()) {
        view = main->View();
    }
    feedback.ShakeView(view);
    if (renderer) {
        engine::RenderSettings settings;
        settings.grayscale = engine::GrayscaleEffect::CurrentAmount();
        renderer->Draw(rt, view, settings, window.width(), window.height());
    } else {
        const engine::RenderSettings sky;
        window.Clear(sky.sky.r, sky.sky.g, sky.sky.b);
    }
    overlay.BeginFrame();
    DrawWorldLabels(rt, view, window.width(), window.height(), overlay.fonts());
    if (!rt.prefs().writable()) {
        // Lines the player must see whatever the display shows, each shrunk to fit a
        // narrow (portrait) window.
        ImFont* font = overlay.fonts().body;
        Painter p;
        p.dl = ImGui::GetForegroundDrawList();
        p.w = static_cast<float>(window.width());
        p.h = static_cast<float>(window.height());
        // Layout unit: the body font's size. With 16 in a window 1280 high, the lines start at y
        // 1232 and 1251.2.
        p.u = font ? font->FontSize : 16.0f;
        const char* lines[] = {"Progress is not being saved:",
                               "the stored preferences could not be read"};
        float y = p.h - p.u * 3.0f;
        for (const char* line : lines) {
            if (!font) {
                break;
            }
            const float width = p.Size(font, line).x;
            const float fit = p.w * 0.94f;
            // Only a line wider than 94% of the window shrinks. At width 720 the limit is 676.8,
            // so a line measuring 800 at size 20 is drawn at 16.92.
            const float px = width > fit ? font->FontSize * fit / width : font->FontSize;
            p.Centred(font, p.w * 0.5f, y, kHighlight, line, px);
            y += p.u * 1.2f;
        }
    }
    engine::DrawUi(engine::UiSystem::Of(rt), ImGui::GetBackgroundDrawList(),
                   {overlay.fonts().uiRegular, overlay.fonts().uiBold},
                   [this](const std::string& sprite) {
                       // Without a renderer there are no sprite textures, and 0 stands for none.
                       return renderer ? renderer->PictureTexture(sprite) : 0u;
                   });
    feedback.DrawOverlay(window.width(), window.height(), overlay.fonts().body);
    overlay.EndFrame();
}

}  // namespace sinkhole
