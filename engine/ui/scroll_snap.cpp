/*
 * Hooks into the ScrollRect on the same object: a drag's start records the page, and its end picks
 * a page from the scroll position. Drag ends, the starting page and next or previous requests all
 * go through GoToScreen, which clamps the page, stores it and moves the content. The stored page
 * is the destination, so it changes before an animated move arrives.
 */
#include "engine/ui/scroll_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

ScrollRect* HorizontalScrollSnap::Scroll() const {
    return gameObject().GetComponent<ScrollRect>();
}

void HorizontalScrollSnap::Awake() {
    ScrollRect* s = Scroll();
    if (!s) {
        return;
    }
    // The ScrollRect holds these hooks, so they keep a reference and look the snapper up on each
    // call instead of capturing a raw pointer.
    ObjectRef<HorizontalScrollSnap> self(this);
    s->onBeginDrag = [self] {
        if (HorizontalScrollSnap* me = self.Get()) {
            // A move still running would pull the content against the pointer.
            me->move_.Kill();
            me->dragFrom_ = me->currentPage_;
        }
    };
    s->onEndDrag = [self] {
        if (HorizontalScrollSnap* me = self.Get()) {
            if (ScrollRect* sr = me->Scroll()) {
                me->GoToScreen(
                    me->PageAfterDrag(me->dragFrom_, sr->horizontalNormalizedPosition()));
            }
        }
    };
}

void HorizontalScrollSnap::Start() {
    // Jumps without animation; onPageChange fires only if the clamped starting page is not 0.
    GoToScreen(startingScreen, false);
}

int HorizontalScrollSnap::PageCount() const {
    ScrollRect* s = Scroll();
    RectTransform* c = s ? s->content.Get() : nullptr;
    if (!c) {
        return 0;
    }
    int n = 0;
    for (Transform* child : c->transform().children()) {
        n += child->gameObject().activeSelf() ? 1 : 0;
    }
    return n;
}

int HorizontalScrollSnap::NearestPage(float position, int pages) {
    if (pages <= 1) {
        return 0;
    }
    // Pages sit at equal steps from 0 to 1: with 4 pages, position 0.4 gives 1.2, so page 1.
    const float p = std::clamp(position, 0.0f, 1.0f) * static_cast<float>(pages - 1);
    return static_cast<int>(std::lround(p));
}

int HorizontalScrollSnap::PageAfterDrag(int from, float position) const {
    const int pages = PageCount();
    if (pages <= 1) {
        return 0;
    }
    const float at = std::clamp(position, 0.0f, 1.0f) * static_cast<float>(pages - 1);
    int page = NearestPage(position, pages);
    // A short swipe still turns the page it started on.
    if (page == from && std::fabs(at - static_cast<float>(from)) > swipeThreshold) {
        page += at > static_cast<float>(from) ? 1 : -1;
    }
    return std::clamp(page, 0, pages - 1);
}

void HorizontalScrollSnap::GoToScreen(int page, bool animate) {
    ScrollRect* s = Scroll();
    const int pages = PageCount();
    if (!s || pages == 0) {
        return;
    }
    page = std::clamp(page, 0, pages - 1);
    // Page 2 of 5 lies at 0.5; a single page takes 0, avoiding a division by zero.
    const float target =
        pages > 1 ? static_cast<float>(page) / static_cast<float>(pages - 1) : 0.0f;
    const bool changed = page != currentPage_;
    currentPage_ = page;
    // Needed before a direct jump too, or the old tween would go on overwriting the position.
    move_.Kill();
    if (animate && transitionSeconds > 0.0f) {
        ObjectRef<ScrollRect> sr(s);
        move_ = Runtime::Get()
                    .tweens()
                    .To([sr] { return sr ? sr->horizontalNormalizedPosition() : 0.0f; },
                        [sr](float p) {
                            if (ScrollRect* r = sr.Get()) {
                                r->SetHorizontalNormalizedPosition(p);
                            }
                        },
                        target, transitionSeconds)
                    .SetEase(Ease::OutCubic)
                    .SetTarget(s, "scroll")
                    .SetLink(s->Life());
    } else {
        s->SetHorizontalNormalizedPosition(target);
    }
    // Reported last, so a handler already sees the new CurrentPage; an animated move may still be
    // under way.
    if (changed && onPageChange) {
        onPageChange(page);
    }
}

}  // namespace engine
