// Camera: where a picture is taken from: its object's pose with a perspective or orthographic
// projection, clip planes and the part of the screen it covers. The main camera is the first
// active one tagged "MainCamera" (or the first active one when none is); the renderer draws from
// it. Other cameras serve viewport conversions, as an overhead view for markers does.
#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/render/mat4.h"
#include "engine/render/renderer.h"

namespace engine {

// A part of the screen in fractions of it, from its lower-left corner.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

class Camera : public Component {
  public:
    static constexpr const char* kMainTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // world units
    float farClip = 1000.0f;    // world units
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height when orthographic, world units
    ViewportRect rect;

    static Camera* main();
    CameraView View() const;
    // Places the camera's object where `view` looks from.
    void MoveTo(const CameraView& view);

    // Width over height of the part of the screen the camera covers.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // x and y from 0 at the lower-left to 1 at the upper-right corner of the view; z the
    // distance in front of the camera along its forward axis (negative behind it).
    Vector3 WorldToViewportPoint(Vector3 world) const;

    void VisitFields(FieldVisitor& v) override;

  private:
    // The world-to-clip matrix of the last view and screen size it was made for: markers ask
    // for many points a frame from a view that has not moved.
    struct KeptProjection {
        CameraView view;
        int width = 0;
        int height = 0;
        Mat4 viewProjection;
        bool made = false;
    };
    const Mat4& ViewProjectionOf(const CameraView& v, int width, int height) const;
    mutable KeptProjection kept_;
};

}  // namespace engine
