// CameraCanvasScaler: a canvas scaler that scales with the part of the screen its canvas is
// drawn on: for a canvas laid over a camera, the screen shrunk to that camera's viewport, so a
// display over a camera that covers half the screen lays out as on a screen half as big.
#pragma once

#include "engine/ui/canvas.h"

namespace sinkhole {

class CameraCanvasScaler : public engine::CanvasScaler {
  public:
    static constexpr float kLogBase = 2.0f;

    engine::ObjectRef<engine::Canvas> m_CameraCanvas;  // the canvas it sits on

    void OnEnable() override;
    float ScaleFor(engine::Vector2 screenPixels) const override;
};

}  // namespace sinkhole
