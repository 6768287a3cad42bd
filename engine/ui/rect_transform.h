// RectTransform: a widget's rectangle inside its parent's, by anchors (fractions of the parent),
// anchored position, size delta and pivot, as the layout pass reads them. Scale and rotation
// come from the object's Transform. After each layout pass it holds the rectangle it was given.
#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/affine2.h"

namespace engine {

// A rectangle in a widget's own space, y up, measured from its pivot.
struct UiRect {
    Vector2 min;
    Vector2 max;
    Vector2 Size() const { return max - min; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// A rectangle on the screen in pixels, origin at the top-left corner, y down.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;  // pivot's offset from the anchors' reference point, canvas units
    Vector2 sizeDelta{100.0f, 100.0f};  // size beyond the anchors' span, canvas units
    Vector2 pivot{0.5f, 0.5f};

    void SetAnchors(Vector2 a) { anchorMin = anchorMax = a; }

    // The rectangle this widget gets inside `parentRect` (the parent's own rectangle), and where
    // its pivot lies in the parent's space.
    UiRect LocalRect(const UiRect& parentRect, Vector2* pivotInParent) const;
    // The same for an object without a RectTransform, which fills its parent.
    static UiRect FillingRect(const UiRect& parentRect, Vector2* pivotInParent);

    // Results of the last layout pass.
    UiRect rect;                 // own space
    Affine2 toCanvas;            // own space to canvas space (canvas units, y up)
    ScreenRect screenRect;       // bounding box on the screen, pixels
    long long layoutFrame = -1;  // frame of the pass that placed it

    void VisitFields(FieldVisitor& v) override {
        v.Field("anchorMin", anchorMin);
        v.Field("anchorMax", anchorMax);
        v.Field("anchoredPosition", anchoredPosition);
        v.Field("sizeDelta", sizeDelta);
        v.Field("pivot", pivot);
    }
};

}  // namespace engine
