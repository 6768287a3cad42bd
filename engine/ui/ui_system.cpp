#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/object/game_object.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

namespace {

// A press that moves further than this (pixels) becomes a drag of the scroll view below it.
constexpr float kDragThreshold = 10.0f;

// Canvas space (units, y up from the bottom) to screen pixels (y down from the top).
Affine2 CanvasToScreen(float scale, float screenHeight) {
    // With a scale of 2 on a screen 1080 high, the canvas point (100, 50) lands on (200, 980).
    return {scale, 0.0f, 0.0f, -scale, 0.0f, screenHeight};
}

// All four corners are needed, because under a turn any of them can be the outermost.
ScreenRect Bounds(const Affine2& m, const UiRect& r) {
    const Vector2 pts[4] = {m.Apply(r.min), m.Apply({r.max.x, r.min.y}), m.Apply(r.max),
                            m.Apply({r.min.x, r.max.y})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const Vector2& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give a size of zero, never a negative one.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Inside(const ScreenRect& r, Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// Found in one pass over the object's components.
UiLayoutParts FindLayoutParts(const GameObject& go) {
    // The object, its id and its component count are the key by which PartsOf later decides
    // whether this result still holds.
    UiLayoutParts parts;
    parts.object = &go;
    parts.objectId = go.InstanceId();
    parts.components = go.components().size();
    for (const auto& owned : go.components()) {
        Component* c = owned.get();
        if (!parts.rect) {
            if (auto* r = dynamic_cast<RectTransform*>(c)) {
                parts.rect = r;
                continue;
            }
        }
        if (!parts.group) {
            if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
                parts.group = g;
                continue;
            }
        }
        if (!parts.masks && dynamic_cast<RectMask2D*>(c)) {
            parts.masks = true;
        }
    }
    return parts;
}

// The turn of a widget in the screen's plane. Almost every widget is unturned; its turn is
// worked out once, the same way as any other.
Affine2 TurnOf(const Quaternion& q) {
    // The comparison is bitwise and only a shortcut: an equal turn stored with other bits, such as
    // a negative zero, takes the longer way to the same matrix.
    auto turn = [](const Quaternion& r) { return Affine2::Rotate(r.EulerAngles().z); };
    static const Quaternion kUnturned = Quaternion::Identity();
    static const Affine2 kUnturnedTurn = turn(kUnturned);
    // Only a shortcut: a turn equal in value but not in bits (-0) takes the general way.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    return std::memcmp(&q, &kUnturned, sizeof q) == 0 ? kUnturnedTurn : turn(q);
}

// Walks a canvas depth first, appending nodes and reusing the parts found by earlier passes. Both
// vectors belong to the UiSystem and are only borrowed for one layout. One walker serves all
// canvases of a pass, so that met runs on from one to the next.
struct Walker {
    std::vector<UiNode>& out;
    std::vector<UiLayoutParts>& known;
    long long frame = 0;
    float screenHeight = 0.0f;
    size_t met = 0;  // objects met so far in this pass

    // A copy: the list grows as the children are met.
    UiLayoutParts PartsOf(const GameObject& go) {
        // Slots go by the position in the walk, not by object. When an object is inserted, the
        // slots from there on no longer match and are searched anew. The id is compared as well as
        // the address, since a new object may reuse the memory of an old one.
        if (met == known.size()) {
            known.push_back(FindLayoutParts(go));
        } else {
            UiLayoutParts& k = known[met];
            if (k.object != &go || k.objectId != go.InstanceId() ||
                k.components != go.components().size()) {
                k = FindLayoutParts(go);
            }
        }
        return known[met++];
    }

    // A child of a laid-out object: its rectangle inside the parent's, then itself.
    void Visit(GameObject& go, const UiRect& parentRect, const Affine2& parentM,
               const UiNode& inherited, int depth) {
        const UiLayoutParts parts = PartsOf(go);
        // Starting from a copy of the parent's node is what hands down scale, alpha, flags and
        // clip.
        UiNode node = inherited;
        node.object.Reset(&go);
        node.depth = depth;
        // An object without a RectTransform fills its parent.
        Vector2 pivotAt;
        node.rect = parts.rect ? parts.rect->LocalRect(parentRect, &pivotAt)
                               : RectTransform::FillingRect(parentRect, &pivotAt);
        const Vector3 s = go.transform().localScale();
        // The rightmost factor applies first: the widget is scaled and turned about its own
        // origin, then moved to its pivot in the parent's space.
        const Affine2 local = Affine2::Translate(pivotAt) * TurnOf(go.transform().localRotation()) *
                              Affine2::Scale({s.x, s.y});
        Place(go, parts, std::move(node), parentM * local);
    }

    void Place(GameObject& go, const UiLayoutParts& parts, UiNode node, const Affine2& canvasM) {
        if (CanvasGroup* g = parts.group) {
            // Alphas multiply, so 0.5 inside 0.5 shows at 0.25. The flags are joined by and, so an
            // inner group cannot switch on what an outer one has switched off.
            node.alpha *= g->alpha;
            node.interactable = node.interactable && g->interactable;
            node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
        }
        node.toScreen = CanvasToScreen(node.scale, screenHeight) * canvasM;
        node.screen = Bounds(node.toScreen, node.rect);
        // The results are also left on the RectTransform, with the frame number to show which pass
        // they belong to.
        if (RectTransform* rt = parts.rect) {
            rt->rect = node.rect;
            rt->toCanvas = canvasM;
            rt->screenRect = node.screen;
            rt->layoutFrame = frame;
        }
        // Set before the node is stored, so a mask clips its own graphics as well as its children.
        // Nested masks narrow the clip. A turned mask clips to its bounding box.
        if (parts.masks) {
            node.clip = node.clipped ? Intersect(node.clip, node.screen) : node.screen;
            node.clipped = true;
        }
        // Stored before the children, which places them on top. The local copy is used from here
        // on, because the vector may move its elements as it grows.
        out.push_back(node);
        for (Transform* child : go.transform().children()) {
            GameObject& c = child->gameObject();
            // Skipping an object skips everything below it.
            if (c.activeSelf() && c.IsAlive() && !c.IsDestroying()) {
                Visit(c, node.rect, canvasM, node, node.depth + 1);
            }
        }
    }
};

}  // namespace

UiSystem& UiSystem::Of(Runtime& rt) {
    return rt.Service<UiSystem>();
}

void UiSystem::Attach(Runtime& rt) {
    // Attaching again does nothing unless the runtime's hook has been emptied. The hook holds
    // plain pointers to this system and the runtime, so both must outlive it.
    if (attached_ && rt.uiPass) {
        return;
    }
    attached_ = true;
    Runtime* r = &rt;
    rt.uiPass = [this, r] { Pass(*r); };
}

void UiSystem::Pass(Runtime& rt) {
    // The queue is taken out before the loop, so an event queued by a click handler waits for the
    // next pass instead of changing the vector being walked.
    auto events = std::move(events_);
    events_.clear();
    for (const UiEvent& e : events) {
        Handle(e);
    }
    Layout(rt);
    // This has to follow the layout, because IsInteractive reads the new nodes. A focused button
    // that was hidden or disabled loses the focus here.
    if (Button* f = focused_.Get(); f && !IsInteractive(*f)) {
        focused_.Reset();
    }
}

void UiSystem::RemoveCanvas(Canvas& c) {
    // Removes each entry for this canvas; one that was never added is harmless.
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end());
}

void UiSystem::Layout(Runtime& rt) {
    nodes_.clear();
    screen_ = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // Objects are made in id order, and an object's components too: this is the order a search
    // of the scene finds them in.
    std::vector<Canvas*> found = canvases_;
    std::sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) {
        const auto ga = a->gameObject().InstanceId();
        const auto gb = b->gameObject().InstanceId();
        return ga != gb ? ga < gb : a->InstanceId() < b->InstanceId();
    });
    std::vector<Canvas*> canvases;
    for (Canvas* c : found) {
        // A canvas inside another is laid out as part of it.
        const Transform* p = c->transform().parent();
        // World-space canvases get no nodes, so they are neither drawn nor hit through this
        // system.
        if (c->renderMode == Canvas::RenderMode::WorldSpace) {
            continue;
        }
        if (!p || !p->gameObject().GetComponentInParent<Canvas>()) {
            canvases.push_back(c);
        }
    }
    // The stable sort keeps the id order among canvases with equal sortingOrder; a higher value
    // comes later and so lies on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Walker w{nodes_, knownParts_, static_cast<long long>(rt.clock().frameCount), screen_.y};
    for (Canvas* c : canvases) {
        GameObject& go = c->gameObject();
        const CanvasScaler* scaler = go.GetComponent<CanvasScaler>();
        // The floor keeps the division below finite. At a scale of 1.5, a screen of 1920 by 1080
        // becomes a canvas of 1280 by 720 units.
        const float scale = std::max(1e-4f, scaler ? scaler->ScaleFor(screen_) : 1.0f);
        UiNode root;
        root.object.Reset(&go);
        root.scale = scale;
        root.rect = {{0.0f, 0.0f}, screen_ / scale};
        w.Place(go, w.PartsOf(go), std::move(root), Affine2{});
    }
    // Drops the slots past the last object met, which would otherwise keep pointers to objects
    // that may be gone.
    knownParts_.resize(w.met);
}

// A linear search; null means the object was not part of the last layout.
const UiNode* UiSystem::NodeOf(const GameObject& go) const {
    for (const UiNode& n : nodes_) {
        if (n.object.Get() == &go) {
            return &n;
        }
    }
    return nullptr;
}

void UiSystem::SetFocus(Button* b) {
    focused_.Reset(b);
}

// A button without a node in the last layout is never interactive, whatever its own flags say. The
// node's flag brings in the canvas groups.
bool UiSystem::IsInteractive(const Button& b) const {
    const UiNode* n = NodeOf(b.gameObject());
    return n && b.interactable && b.isActiveAndEnabled() && n->interactable;
}

// Goes from the front backwards, and the first widget that catches the press decides. If that is a
// disabled button or a graphic with no button above it, the result is null and nothing behind it
// is tried.
Button* UiSystem::HitButton(Vector2 p) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const UiNode& n = *it;
        GameObject* go = n.object.Get();
        // Depth 0 is a canvas itself, which covers the screen and must not swallow presses.
        if (!go || !n.blocksRaycasts || n.depth == 0 || (n.clipped && !Inside(n.clip, p))) {
            continue;
        }
        Affine2 inv;
        // Testing in the widget's own space is exact for turned widgets, where the bounding box
        // would be too large. A matrix without an inverse, as from a zero scale, cannot be hit.
        if (!n.toScreen.Invert(inv) || !n.rect.Contains(inv.Apply(p))) {
            continue;
        }
        Button* b = go->GetComponent<Button>();
        const Graphic* g = go->GetComponent<Graphic>();
        if (!b && !(g && g->raycastTarget && g->enabled())) {
            continue;
        }
        // A press on a button's picture or label is a press on the button.
        if (!b) {
            b = go->GetComponentInParent<Button>();
        }
        return b && IsInteractive(*b) ? b : nullptr;
    }
    return nullptr;
}

// The order of focus is the draw order, limited to buttons that can be pressed now.
std::vector<Button*> UiSystem::FocusOrder() const {
    std::vector<Button*> out;
    for (const UiNode& n : nodes_) {
        if (GameObject* go = n.object.Get()) {
            if (Button* b = go->GetComponent<Button>(); b && IsInteractive(*b)) {
                out.push_back(b);
            }
        }
    }
    return out;
}

void UiSystem::Handle(const UiEvent& e) {
    const Vector2 p{e.x, e.y};
    switch (e.type) {
        case UiEvent::Type::PointerDown: {
            Button* b = HitButton(p);
            pressed_.Reset(b);
            if (b) {
                b->pressed = true;
            }
            // The focus is for keys and pads: a press of the mouse or a finger leaves none, so
            // a later Enter is not taken by a button that was clicked long ago (the gear of a
            // panel closed with Escape would open it again instead of starting the match).
            focused_.Reset();
            dragCandidate_.Reset();
            dragging_ = false;
            // The scroll view under the press, if any, may turn it into a drag.
            for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
                GameObject* go = it->object.Get();
                Affine2 inv;
                if (!go || !it->toScreen.Invert(inv) || !it->rect.Contains(inv.Apply(p))) {
                    continue;
                }
                if (ScrollRect* s = go->GetComponentInParent<ScrollRect>()) {
                    dragCandidate_.Reset(s);
                    const UiNode* sn = NodeOf(s->gameObject());
                    pressScale_ = sn ? sn->scale : 1.0f;
                    break;
                }
            }
            pressAt_ = lastPointer_ = p;
            break;
        }
        case UiEvent::Type::PointerMove: {
            ScrollRect* s = dragCandidate_.Get();
            if (s && !dragging_ && (p - pressAt_).Magnitude() > kDragThreshold) {
                dragging_ = true;
                if (Button* b = pressed_.Get()) {
                    b->pressed = false;
                }
                pressed_.Reset();
                s->BeginDrag();
            }
            if (s && dragging_) {
                const Vector2 d = p - lastPointer_;
                // Screen y runs down, canvas y up.
                s->Drag({d.x / pressScale_, -d.y / pressScale_});
            }
            lastPointer_ = p;
            break;
        }
        case UiEvent::Type::PointerUp: {
            if (ScrollRect* s = dragCandidate_.Get(); s && dragging_) {
                s->EndDrag();
            }
            Button* b = pressed_.Get();
            if (b) {
                b->pressed = false;
            }
            const bool click = b && !dragging_ && HitButton(p) == b;
            pressed_.Reset();
            dragCandidate_.Reset();
            dragging_ = false;
            if (click) {
                b->Click();
            }
            break;
        }
        case UiEvent::Type::NavigateNext:
        case UiEvent::Type::NavigatePrevious: {
            const auto order = FocusOrder();
            if (order.empty()) {
                focused_.Reset();
                break;
            }
            const auto at = std::find(order.begin(), order.end(), focused_.Get());
            const int n = static_cast<int>(order.size());
            int i = 0;
            if (at != order.end()) {
                const int step = e.type == UiEvent::Type::NavigateNext ? 1 : -1;
                i = (static_cast<int>(at - order.begin()) + step + n) % n;
            }
            focused_.Reset(order[static_cast<size_t>(i)]);
            break;
        }
        case UiEvent::Type::Submit: {
            Button* f = focused_.Get();
            if (f && IsInteractive(*f)) {
                f->Click();
            } else {
                // The first submit shows where the focus is; the next one presses.
                const auto order = FocusOrder();
                focused_.Reset(order.empty() ? nullptr : order.front());
            }
            break;
        }
    }
}

}  // namespace engine
