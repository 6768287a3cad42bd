/*
 * Decides once per call of SetWorldPosition whether a hole's arrow is needed and where it goes.
 * The hole's position is projected to a viewport point, tested against the view, clamped to the
 * edge and turned into a rotation. Without the tidy display the arrow shows and anchors itself at
 * once. With it, the result stays in the fields WantsPlace and WantedViewport read, and Place
 * later shows, anchors and labels the arrow.
 */
#include "presentation/ui_arrowhead.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/hole.h"
#include "core/maths.h"
#include "engine/object/game_object.h"
#include "presentation/camera_manager.h"
#include "presentation/smooth_follow.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

void UIArrowhead::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("rectTransform", references.rectTransform);
        r.Ref("nameText", references.nameText);
        r.Ref("arrowImage", references.arrowImage);
    });
}

// Each axis is clamped by itself: (1.4, 0.3) becomes (0.95, 0.3), and (-2, 3) becomes the corner
// (0.05, 0.95).
engine::Vector2 UIArrowhead::EdgeAnchor(engine::Vector2 vp) {
    return {std::clamp(vp.x, 0.05f, 0.95f), std::clamp(vp.y, 0.05f, 0.95f)};
}

float UIArrowhead::PointingRotation(engine::Vector2 vp) {
    return Maths::Vector2ToAngle(vp) + 180.0f;
}

// Points exactly on the border count as inside the view.
bool UIArrowhead::InView(engine::Vector2 vp) {
    return vp.x >= 0.0f && vp.x <= 1.0f && vp.y >= 0.0f && vp.y <= 1.0f;
}

void UIArrowhead::SetPlayerName(const std::string& n) {
    _name = n;
    if (engine::Text* t = references.nameText.Get()) {
        t->text = n;
    }
}

void UIArrowhead::SetColor(engine::Color c) {
    if (engine::Text* t = references.nameText.Get()) {
        t->color = c;
    }
    if (engine::Image* i = references.arrowImage.Get()) {
        i->color = c;
    }
}

void UIArrowhead::SetWorldPosition(engine::Vector3 worldPos) {
    // Until the main camera has a SmoothFollow with a target, nothing is changed and the lookup is
    // repeated on the next call.
    if (!_target) {
        _mainCamera.Reset(engine::Camera::main());
        if (engine::Camera* cam = _mainCamera.Get()) {
            if (SmoothFollow* follow = cam->gameObject().GetComponent<SmoothFollow>()) {
                _target = follow->target;
            }
        }
        if (!_target) {
            return;
        }
    }
    engine::Camera* cam = _mainCamera.Get();
    if (!cam) {
        return;
    }
    const engine::Vector3 p = cam->WorldToViewportPoint(worldPos);
    engine::Vector2 vp{p.x, p.y};
    _tidy = HoleLobbyManager::Instance().EnableTidyDisplay();
    _outOfView = !InView(vp);
    // Untidied, visibility follows the view directly. Tidied, this method can only hide the arrow;
    // showing it is left to Place.
    if (!_tidy) {
        gameObject().SetActive(_outOfView);
    }
    if (!_outOfView) {
        if (_tidy) {
            gameObject().SetActive(false);
        }
        return;
    }
    const GameManager* gm = GameManager::Instance();
    const Hole* player = gm ? gm->CurrentHole() : nullptr;
    // Only the position is projected again: the view test above has already been made with the
    // main camera. Without a rig or second camera the main camera's point stays.
    if (player && worldPos.z < player->transform().position().z) {
        const CameraManager* rig = CameraManager::Instance();
        if (const engine::Camera* over = rig ? rig->subCamera.Get() : nullptr) {
            const engine::Vector3 q = over->WorldToViewportPoint(worldPos);
            vp = {q.x, q.y};
        }
    }
    _wanted = EdgeAnchor(vp);
    if (engine::RectTransform* r = references.rectTransform.Get()) {
        r->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, PointingRotation(vp)));
        if (!_tidy) {
            r->SetAnchors(_wanted);
        }
    }
}

void UIArrowhead::Show() {
    _alive = true;
    // A tidied arrow waits for its place.
    if (!_tidy) {
        gameObject().SetActive(true);
    }
}

void UIArrowhead::Hide() {
    _alive = false;
    gameObject().SetActive(false);
}

std::string UIArrowhead::GroupLabel(const std::string& name, int count) {
    return count > 1 ? name + " +" + std::to_string(count - 1) : name;
}

// The label is rebuilt from _name, so a group's suffix never piles up: "Ann" with a count of 3
// reads "Ann +2", and with a count of 1 "Ann" again.
void UIArrowhead::Place(engine::Vector2 anchor, int count) {
    gameObject().SetActive(count > 0);
    if (count <= 0) {
        return;
    }
    if (engine::RectTransform* r = references.rectTransform.Get()) {
        r->SetAnchors(anchor);
    }
    if (engine::Text* t = references.nameText.Get()) {
        t->text = GroupLabel(_name, count);
    }
}

}  // namespace sinkhole
