// Canvas: the root of a group of UI widgets, with the order it is drawn in among canvases.
// CanvasScaler: how canvas units map to screen pixels (a constant factor, or scaled with the
// screen against a reference resolution).
#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/render/camera.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class Canvas : public Component {
  public:
    // World-space canvases hang in the 3D scene (labels over objects); the screen layout
    // leaves them out.
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // ScreenSpaceCamera: the camera the canvas is laid over (none: the whole screen).
    ObjectRef<Camera> worldCamera;

    // Hooks the layout pass into the runtime's frame on first use.
    void Awake() override;
    // While enabled and active the layout pass knows the canvas without searching the scene.
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override {
        v.Field("renderMode", renderMode,
                {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
        v.Field("sortingOrder", sortingOrder);
        v.Ref("worldCamera", worldCamera);
    }
};

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height

    // Pixels per canvas unit on a screen of this size.
    virtual float ScaleFor(Vector2 screenPixels) const;

    void VisitFields(FieldVisitor& v) override {
        v.Field("uiScaleMode", uiScaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"});
        v.Field("scaleFactor", scaleFactor);
        v.Field("referenceResolution", referenceResolution);
        v.Field("screenMatchMode", screenMatchMode, {"MatchWidthOrHeight", "Expand", "Shrink"});
        v.Field("matchWidthOrHeight", matchWidthOrHeight);
    }
};

}  // namespace engine
