/*
 * Registers canvases with the runtime's UiSystem while they are enabled, and computes a scaler's
 * pixels per canvas unit from the screen size without keeping any state.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::Awake() {
    UiSystem::Of(Runtime::Get()).Attach(Runtime::Get());
}

void Canvas::OnEnable() {
    UiSystem::Of(Runtime::Get()).AddCanvas(*this);
}

void Canvas::OnDisable() {
    UiSystem::Of(Runtime::Get()).RemoveCanvas(*this);
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor;
    }
    // Zero sizes would divide by zero or reach log2 as 0, so the scale falls back to 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f) {
        return 1.0f;
    }
    const float sx = screen.x / referenceResolution.x;
    const float sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space keeps a 0.5 match halfway between the two ratios.
            const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // With sx 2, sy 0.5 and m 0.5 the logs are 1 and -1, which blend to 0 and a scale of
            // 1; a plain average would give 1.25.
            return std::exp2(std::log2(sx) + (std::log2(sy) - std::log2(sx)) * m);
        }
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
    }
    return 1.0f;
}

}  // namespace engine
