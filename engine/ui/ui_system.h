// UiSystem: the widget layer's per-runtime pass. Each frame, after LateUpdate, it hands queued
// pointer and navigation events to the widgets (hit-testing buttons against the rectangles the
// player saw), then lays out every active canvas into rectangles of the engine's Screen, in draw
// order. Drawing (ui_draw.h) and the JSON dump read that order; headless runs lay out and never
// draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/object.h"
#include "engine/ui/affine2.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Runtime;
class GameObject;
class Button;
class Canvas;
class CanvasGroup;
class ScrollRect;

struct UiEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, NavigateNext, NavigatePrevious, Submit };
    Type type = Type::PointerDown;
    float x = 0.0f;  // pixels from the screen's left edge
    float y = 0.0f;  // pixels from the screen's top edge
};

// The layout's components of one object: the first of each kind counts, as GetComponent finds
// it. Kept for the object from one pass to the next while it has the same components.
struct UiLayoutParts {
    const GameObject* object = nullptr;
    std::uint64_t objectId = 0;
    size_t components = 0;  // how many the object had when these were found
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    bool masks = false;
};

// One laid-out widget object, in draw order.
struct UiNode {
    ObjectRef<GameObject> object;
    int depth = 0;       // 0 for a canvas
    float scale = 1.0f;  // pixels per canvas unit
    UiRect rect;         // own space
    Affine2 toScreen;    // own space to screen pixels (y down)
    ScreenRect screen;   // bounding box on the screen
    float alpha = 1.0f;  // product of the canvas groups above and on it
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;  // a RectMask2D above it
    ScreenRect clip;
};

class UiSystem {
  public:
    static UiSystem& Of(Runtime& rt);
    // Hooks the pass into the runtime's frame (once).
    void Attach(Runtime& rt);

    void QueueEvent(const UiEvent& e) { events_.push_back(e); }
    // Canvases enabled and active; the layout takes them in the scene's creation order.
    void AddCanvas(Canvas& c) { canvases_.push_back(&c); }
    void RemoveCanvas(Canvas& c);
    // Events, then layout. The runtime calls it after LateUpdate.
    void Pass(Runtime& rt);
    void Layout(Runtime& rt);

    const std::vector<UiNode>& nodes() const { return nodes_; }
    // The button under a screen point (clicks go to it), or null. `blocked` is set when
    // something that catches presses lies on top there.
    Button* HitButton(Vector2 screenPoint) const;
    Button* focused() const { return focused_.Get(); }
    void SetFocus(Button* b);
    bool IsInteractive(const Button& b) const;

    // Every active widget object: path of names, text with its colour runs, colour, alpha,
    // fill amount, screen rectangle.
    nlohmann::json Dump() const;

  private:
    void Handle(const UiEvent& e);
    const UiNode* NodeOf(const GameObject& go) const;
    std::vector<Button*> FocusOrder() const;

    Vector2 screen_;  // of the last layout pass, pixels
    std::vector<UiNode> nodes_;
    // Each object's parts in the order the last pass met the objects: an object met again at
    // its place, with no component added since, is not searched again (components are never
    // taken off an object).
    std::vector<UiLayoutParts> knownParts_;
    std::vector<UiEvent> events_;
    std::vector<Canvas*> canvases_;
    ObjectRef<Button> pressed_;
    ObjectRef<Button> focused_;
    ObjectRef<ScrollRect> dragCandidate_;
    bool dragging_ = false;
    Vector2 pressAt_;
    Vector2 lastPointer_;
    float pressScale_ = 1.0f;
    bool attached_ = false;
};

}  // namespace engine
