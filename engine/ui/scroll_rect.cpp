/*
 * Scrolls by changing the content's anchoredPosition, never its laid-out rectangle. Reading a
 * position, setting one and dragging all start from the same measurement of content against
 * viewport, and do nothing or give 0 when either is absent. Both axes share the code, with 0 for x
 * and 1 for y.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/object/game_object.h"

namespace engine {

namespace {
float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Add(Vector2& v, int axis, float d) {
    (axis == 0 ? v.x : v.y) += d;
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return gameObject().GetComponent<RectTransform>();
}

// The viewport's rectangle comes from the last layout pass, but the content's is worked out anew
// from its anchors, so several moves between two passes add up correctly. The outputs are
// meaningful only when this returns true.
bool ScrollRect::Spans(UiRect& contentInView, UiRect& view) const {
    RectTransform* c = content.Get();
    RectTransform* vp = View();
    if (!c || !vp) {
        return false;
    }
    view = vp->rect;
    Vector2 pivotAt;
    const UiRect local = c->LocalRect(view, &pivotAt);
    contentInView = {pivotAt + local.min, pivotAt + local.max};
    return true;
}

float ScrollRect::Normalized(int axis) const {
    UiRect c;
    UiRect v;
    if (!Spans(c, v)) {
        return 0.0f;
    }
    const float free = Get(c.Size(), axis) - Get(v.Size(), axis);
    if (free <= 0.0f) {
        return 0.0f;
    }
    // With a view from 0 to 100 and content from -50 to 250, free is 200 and the position is 50 /
    // 200 = 0.25.
    return (Get(v.min, axis) - Get(c.min, axis)) / free;
}

void ScrollRect::SetNormalized(int axis, float p) {
    UiRect c;
    UiRect v;
    if (!Spans(c, v)) {
        return;
    }
    const float free = std::max(0.0f, Get(c.Size(), axis) - Get(v.Size(), axis));
    // The inverse of Normalized: 0.25 with 200 free puts the content's low edge 50 below the
    // view's. Content smaller than the view has free 0 and lines up with the low edge.
    const float wantedMin = Get(v.min, axis) - std::clamp(p, 0.0f, 1.0f) * free;
    Add(content.Get()->anchoredPosition, axis, wantedMin - Get(c.min, axis));
    if (axis == 0 && onValueChanged) {
        onValueChanged(horizontalNormalizedPosition());
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float p) {
    SetNormalized(0, p);
}
float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float p) {
    SetNormalized(1, p);
}

void ScrollRect::BeginDrag() {
    dragging_ = true;
    if (onBeginDrag) {
        onBeginDrag();
    }
}

void ScrollRect::Drag(Vector2 delta) {
    UiRect c;
    UiRect v;
    if (!Spans(c, v)) {
        return;
    }
    // Dragging moves the content with the pointer, never past its ends.
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
            continue;
        }
        const float free = std::max(0.0f, Get(c.Size(), axis) - Get(v.Size(), axis));
        const float from = Get(c.min, axis);
        // With 200 free and the view starting at 0, the content's low edge stays between -200 and
        // 0; a drag of 30 from -10 therefore moves it only 10.
        const float to =
            std::clamp(from + Get(delta, axis), Get(v.min, axis) - free, Get(v.min, axis));
        Add(content.Get()->anchoredPosition, axis, to - from);
    }
    // Runs after both axes have moved, and also when clamping left the content in place.
    if (onValueChanged) {
        onValueChanged(horizontalNormalizedPosition());
    }
}

void ScrollRect::EndDrag() {
    dragging_ = false;
    if (onEndDrag) {
        onEndDrag();
    }
}

}  // namespace engine
