// ScrollRect: a viewport that shows part of a larger content rectangle, moved by dragging or by
// its normalised position (0 shows the content's left or bottom end, 1 its right or top end).
// Its hooks let a page snapper (scroll_snap.h) follow the drags.
#pragma once

#include <functional>

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public Component {
  public:
    ObjectRef<RectTransform> content;
    ObjectRef<RectTransform> viewport;  // none: this object's own rectangle
    bool horizontal = true;
    bool vertical = false;

    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float p);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float p);

    // Input layer: a drag by `delta` canvas units of the pointer.
    void BeginDrag();
    void Drag(Vector2 delta);
    void EndDrag();
    bool dragging() const { return dragging_; }

    std::function<void()> onBeginDrag;
    std::function<void()> onEndDrag;
    std::function<void(float)> onValueChanged;  // the horizontal position

    void VisitFields(FieldVisitor& v) override {
        v.Ref("content", content);
        v.Ref("viewport", viewport);
        v.Field("horizontal", horizontal);
        v.Field("vertical", vertical);
    }

  private:
    RectTransform* View() const;
    // Where the content's rectangle lies in the viewport's space, and the viewport's own.
    bool Spans(UiRect& contentInView, UiRect& view) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float p);
    bool dragging_ = false;
};

}  // namespace engine
