// The display's tidied arrows (the game's own EnableTidyDisplay switch): once a frame, every
// arrow that wants a place on the edge is laid out with the others, off the display's boxes as
// they were laid out the frame before.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/ui_system.h"
#include "presentation/arrow_layout.h"
#include "presentation/ui_arrowhead.h"
#include "presentation/ui_manager.h"
#include "presentation/ui_ranking_elements.h"

namespace sinkhole {

namespace {
// Finds a place for every arrow that wants one, working from rectangles in screen units.
// LayOutArrows gathers the arrows from _arrows, asks DisplayBoxes for the rectangles to keep them
// off, and turns both into coordinates of the frame the arrows live in. arrow_layout::LayOut then
// answers with a place and a count per arrow, which go back to the arrows as fractions of the
// frame.
constexpr float kNameFontSize = 14.0f;  // the arrow's name, canvas units

// The object itself when it is one of `roots`, else its nearest ancestor that is, or null.
const engine::GameObject* RootOf(const engine::GameObject* go,
                                 const std::vector<const engine::GameObject*>& roots) {
    // The object and at most three of its ancestors are tried, so a part nested four or more
    // levels below its root belongs to no box.
    for (int up = 0; go && up < 4; ++up) {
        if (std::find(roots.begin(), roots.end(), go) != roots.end()) {
            return go;
        }
        const engine::Transform* p = go->transform().parent();
        go = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}
}  // namespace

// Goes through the UI nodes once, growing one rectangle per root. The boxes come out in the order
// their roots are first met, not in the hash map's own order, and a root with no visible node
// gives no box.
std::vector<engine::ScreenRect> UIManager::DisplayBoxes() const {
    // The counters and the live ranking's rows, each as the rectangle round all its parts.
    std::vector<const engine::GameObject*> roots;
    for (const Object* o :
         {&references.kill, &references.timer, &references.players, &references.progress}) {
        // A counter that InitGame switched off for the mode takes no room from the arrows.
        if (const engine::GameObject* g = o->Get(); g && g->activeInHierarchy()) {
            roots.push_back(g);
        }
    }
    for (const auto& row : references.rankingElements) {
        if (const UIRealTimeRankingElement* r = row.Get()) {
            roots.push_back(&r->gameObject());
        }
    }
    if (const UIRealTimeRankingElement* r = references.localPlayerRanking.Get()) {
        roots.push_back(&r->gameObject());
    }
    std::vector<const engine::GameObject*> order;
    std::unordered_map<const engine::GameObject*, engine::ScreenRect> boxes;
    for (const engine::UiNode& n : engine::UiSystem::Of(engine::Runtime::Get()).nodes()) {
        const engine::GameObject* root = RootOf(n.object.Get(), roots);
        if (!root || n.alpha <= 0.0f) {
            continue;
        }
        auto [it, fresh] = boxes.emplace(root, n.screen);
        if (fresh) {
            order.push_back(root);
            continue;
        }
        engine::ScreenRect& b = it->second;
        // The far edges are worked out before b.x and b.y move, because b.x + b.w is the old far
        // edge only until then. A box at x 10, width 20, joined by one at x 5, width 10, gives x1
        // = 30, then x = 5 and w = 25.
        const float x1 = std::max(b.x + b.w, n.screen.x + n.screen.w);
        const float y1 = std::max(b.y + b.h, n.screen.y + n.screen.h);
        b.x = std::min(b.x, n.screen.x);
        b.y = std::min(b.y, n.screen.y);
        b.w = x1 - b.x;
        b.h = y1 - b.y;
    }
    std::vector<engine::ScreenRect> out;
    out.reserve(order.size());
    for (const engine::GameObject* root : order) {
        out.push_back(boxes[root]);
    }
    return out;
}

void UIManager::LayOutArrows() {
    // The arrow template is needed only for its parent, which is the frame all places are measured
    // in.
    UIArrowhead* tpl = references.arrowhead.Get();
    const engine::Transform* frameTransform =
        tpl ? tpl->gameObject().transform().parent() : nullptr;
    if (!frameTransform) {
        return;
    }
    std::vector<UIArrowhead*> wanting;
    for (const auto& [hole, arrow] : _arrows) {
        if (UIArrowhead* a = arrow.Get(); a && a->WantsPlace()) {
            wanting.push_back(a);
        }
    }
    if (wanting.empty()) {
        return;
    }
    const engine::GameObject* frameObject = &frameTransform->gameObject();
    const engine::UiNode* frame = nullptr;
    for (const engine::UiNode& n : engine::UiSystem::Of(engine::Runtime::Get()).nodes()) {
        if (n.object.Get() == frameObject) {
            frame = &n;
        }
    }
    // The frame's width and height are divisors at the end, so a frame with no size yet places
    // nothing this time.
    if (!frame || frame->screen.w <= 0.0f || frame->screen.h <= 0.0f) {
        return;
    }
    const engine::ScreenRect& f = frame->screen;
    const float unit = frame->scale;
    const std::vector<engine::ScreenRect> boxes = DisplayBoxes();
    std::vector<arrow_layout::Box> keepOut;
    keepOut.reserve(boxes.size());
    for (const engine::ScreenRect& b : boxes) {
        // The y edges are measured back from f.y + f.h, so the two swap roles. In a frame at y 0,
        // height 1000, a box at y 100, height 50, runs from 850 to 900.
        keepOut.push_back({b.x - f.x, f.y + f.h - (b.y + b.h), b.x + b.w - f.x, f.y + f.h - b.y});
    }
    std::vector<arrow_layout::Arrow> arrows;
    arrows.reserve(wanting.size());
    for (const UIArrowhead* a : wanting) {
        const auto halfWidth = [&](const std::string& label) {
            // Ems times the font size gives canvas units, and unit turns those into screen units:
            // 4 ems at a unit of 1 is 56 wide, so 28 to each side.
            return arrow_layout::LabelEms(label) * kNameFontSize * unit * 0.5f;
        };
        const engine::Vector2 vp = a->WantedViewport();
        arrows.push_back({{vp.x * f.w, vp.y * f.h},
                          halfWidth(a->PlayerName()),
                          halfWidth(UIArrowhead::GroupLabel(a->PlayerName(), 20))});
    }
    const auto placed = arrow_layout::LayOut(arrows, {f.w, f.h}, unit, keepOut);
    // The places are matched to the arrows by index, so wanting, arrows and placed must keep the
    // same order and length.
    for (size_t i = 0; i < wanting.size(); ++i) {
        wanting[i]->Place({placed[i].at.x / f.w, placed[i].at.y / f.h}, placed[i].count);
    }
}

}  // namespace sinkhole
