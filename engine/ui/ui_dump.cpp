// The widget dump: what a reviewer or a test reads instead of pixels.
#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Rounds to a step so that tiny float differences seldom show in the dump: 12.34 with a unit of
// 0.1 gives about 12.3.
double Round(float v, double unit) {
    return std::round(static_cast<double>(v) / unit) * unit;
}

nlohmann::json ColorJson(Color c) {
    return {Round(c.r, 1e-3), Round(c.g, 1e-3), Round(c.b, 1e-3), Round(c.a, 1e-3)};
}

// Climbs the parents and puts each name in front: a Label in a Panel in a Canvas gives
// Canvas/Panel/Label. Siblings of the same name share a path.
std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
        path.insert(0, "/").insert(0, t->gameObject().name());
    }
    return path;
}

}  // namespace

// Rectangles and alpha are those of the last layout pass, while texts, colours, scale and rotation
// are read from the objects now, so a change made since that pass shows only in the latter.
nlohmann::json UiSystem::Dump() const {
    nlohmann::json widgets = nlohmann::json::array();
    for (const UiNode& n : nodes_) {
        const GameObject* go = n.object.Get();
        if (!go) {
            continue;
        }
        nlohmann::json w;
        w["path"] = PathOf(*go);
        w["rect"] = {Round(n.screen.x, 0.1), Round(n.screen.y, 0.1), Round(n.screen.w, 0.1),
                     Round(n.screen.h, 0.1)};
        w["alpha"] = Round(n.alpha, 1e-3);
        if (const Text* t = go->GetComponent<Text>()) {
            // Split the way DrawText does it, so the runs are those drawn, before any line
            // breaking.
            const auto runs = t->richText ? ParseRichText(t->text, t->color)
                                          : std::vector<TextRun>{{t->text, t->color}};
            w["text"] = PlainText(runs);
            nlohmann::json rs = nlohmann::json::array();
            for (const TextRun& r : runs) {
                rs.push_back({{"text", r.text}, {"color", HexRgb(r.color)}});
            }
            w["runs"] = rs;
            w["color"] = ColorJson(t->color);
            w["fontSize"] = t->fontSize;
        }
        if (const Image* img = go->GetComponent<Image>()) {
            // Uses the same key as the text above, so an object with both reports the image's
            // colour.
            w["color"] = ColorJson(img->color);
            w["fill"] = Round(img->fillAmount, 1e-4);
            if (!img->sprite.empty()) {
                w["sprite"] = img->sprite;
            }
        }
        if (const Button* b = go->GetComponent<Button>()) {
            // Not just the button's own flag: a button in a group that is not interactable gives
            // false.
            w["interactable"] = IsInteractive(*b);
        }
        // Scale and rotation are written only when they differ from the default, so a missing key
        // means 1 or 0.
        if (const auto s = go->transform().localScale(); s.x != 1.0f || s.y != 1.0f) {
            w["scale"] = {Round(s.x, 1e-3), Round(s.y, 1e-3)};
        }
        if (const float rz = go->transform().localRotation().EulerAngles().z;
            std::fabs(rz) > 1e-3f) {
            w["rotation"] = Round(rz, 1e-2);
        }
        widgets.push_back(std::move(w));
    }
    return {{"screen", {screen_.x, screen_.y}}, {"widgets", std::move(widgets)}};
}

}  // namespace engine
