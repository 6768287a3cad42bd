/*
 * Turns anchors, size delta and pivot into a rectangle whose origin is the widget's own pivot, and
 * separately reports where that pivot lies in the parent's space. Both public methods share one
 * calculation.
 */
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
UiRect Place(const UiRect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
             Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot, Vector2* pivotInParent) {
    const Vector2 ps = parentRect.Size();
    const Vector2 aMin{parentRect.min.x + ps.x * anchorMin.x,
                       parentRect.min.y + ps.y * anchorMin.y};
    const Vector2 aMax{parentRect.min.x + ps.x * anchorMax.x,
                       parentRect.min.y + ps.y * anchorMax.y};
    const Vector2 span = aMax - aMin;
    // In a parent 200 wide, anchors 0 to 1 with sizeDelta -20 give 180; equal anchors give span 0,
    // so sizeDelta is the whole size.
    const Vector2 size = span + sizeDelta;
    if (pivotInParent) {
        *pivotInParent =
            Vector2{aMin.x + span.x * pivot.x, aMin.y + span.y * pivot.y} + anchoredPosition;
    }
    // Width 100 with pivot 0.25 runs from -25 to 75.
    return {{-size.x * pivot.x, -size.y * pivot.y},
            {size.x * (1.0f - pivot.x), size.y * (1.0f - pivot.y)}};
}
}  // namespace

UiRect RectTransform::LocalRect(const UiRect& parentRect, Vector2* pivotInParent) const {
    return Place(parentRect, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot,
                 pivotInParent);
}

UiRect RectTransform::FillingRect(const UiRect& parentRect, Vector2* pivotInParent) {
    return Place(parentRect, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {0.0f, 0.0f}, {0.5f, 0.5f},
                 pivotInParent);
}

}  // namespace engine
