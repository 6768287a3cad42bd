/*
 * Computes a canvas scale from the area the canvas really covers. OnEnable looks up the canvas,
 * and ScaleFor shrinks the screen size by the camera's viewport before comparing it with the
 * reference resolution.
 */
#include "presentation/camera_canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"

namespace sinkhole {

void CameraCanvasScaler::OnEnable() {
    m_CameraCanvas.Reset(gameObject().GetComponent<engine::Canvas>());
}

float CameraCanvasScaler::ScaleFor(engine::Vector2 screen) const {
    if (uiScaleMode != ScaleMode::ScaleWithScreenSize) {
        return CanvasScaler::ScaleFor(screen);
    }
    engine::Vector2 size = screen;
    const engine::Canvas* canvas = m_CameraCanvas.Get();
    if (canvas && canvas->renderMode == engine::Canvas::RenderMode::ScreenSpaceCamera) {
        if (const engine::Camera* cam = canvas->worldCamera.Get()) {
            // The viewport is a fraction of the screen: a width of 0.5 turns 1920x1080 into
            // 960x1080.
            size.x *= cam->rect.width;
            size.y *= cam->rect.height;
        }
    }
    // A degenerate size or reference has no ratio to take a logarithm of.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || size.x <= 0.0f ||
        size.y <= 0.0f) {
        return 1.0f;
    }
    const float sx = size.x / referenceResolution.x;
    const float sy = size.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms weighs halving and doubling equally. For 960x1080 against
            // 1920x1080 the ratios are 0.5 and 1, their logarithms -1 and 0; a match of 0.5 gives
            // -0.5, so a scale of about 0.71.
            const float logWidth = std::log(sx) / std::log(kLogBase);
            const float logHeight = std::log(sy) / std::log(kLogBase);
            const float blended = engine::mathf::LerpUnclamped(
                logWidth, logHeight, std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
            return std::pow(kLogBase, blended);
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area inside the screen; the larger one
            // below lets it overflow on one axis.
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
    }
    return 0.0f;
}

}  // namespace sinkhole
