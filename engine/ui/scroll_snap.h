// HorizontalScrollSnap: turns a horizontal ScrollRect into pages, one per active child of its
// content. A drag ends on the nearest page, or on the next one in the drag's direction when the
// drag moved past a threshold; GoToScreen moves there by itself. Page changes are reported.
#pragma once

#include <functional>

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "engine/tween/tween.h"

namespace engine {

class ScrollRect;

class HorizontalScrollSnap : public Component {
  public:
    int startingScreen = 0;
    float transitionSeconds = 0.25f;
    float swipeThreshold = 0.1f;  // share of a page a drag must move to turn it

    void Awake() override;
    void Start() override;

    int PageCount() const;
    int CurrentPage() const { return currentPage_; }
    // The page nearest to a normalised position, for `pages` pages.
    static int NearestPage(float position, int pages);
    // The page a drag from page `from` ends on, at normalised position `position`.
    int PageAfterDrag(int from, float position) const;
    void GoToScreen(int page, bool animate = true);
    void NextScreen() { GoToScreen(currentPage_ + 1); }
    void PreviousScreen() { GoToScreen(currentPage_ - 1); }

    std::function<void(int)> onPageChange;

    void VisitFields(FieldVisitor& v) override {
        v.Field("startingScreen", startingScreen);
        v.Field("transitionSeconds", transitionSeconds);
        v.Field("swipeThreshold", swipeThreshold);
    }

  private:
    ScrollRect* Scroll() const;
    int currentPage_ = 0;
    int dragFrom_ = 0;
    TweenHandle move_;
};

}  // namespace engine
