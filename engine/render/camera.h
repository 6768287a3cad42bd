// Camera: where the picture is taken from: its object's pose with a field of view and clip
// planes. The first active camera is the main one; the renderer draws from it and game code
// reads its position.
#pragma once

#include "engine/object/component.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // world units
    float farClip = 1000.0f;    // world units

    // The first active camera of the current runtime, or null.
    static Camera* main();
    CameraView View() const;
    // Places the camera's object where `view` looks from.
    void MoveTo(const CameraView& view);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
