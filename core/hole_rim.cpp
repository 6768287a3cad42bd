#include "core/hole_rim.h"

#include "core/hole.h"
#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"

namespace sinkhole {

namespace {
// How strongly a hole shows through what stands in front of it: the player's own fully, the
// others' a little fainter, so that a rival behind a building is still seen coming.
constexpr float kOwnOutline = 1.0f;
constexpr float kRivalOutline = 0.6f;
}  // namespace

void HoleRim::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("skin", references.skin);
        r.Ref("bar", references.bar);
        r.Ref("opening", references.opening);
    });
}

void HoleRim::LateUpdate() {
    engine::GroundOpening* opening = references.opening.Get();
    if (!opening) {
        return;
    }
    if (const engine::SpriteRenderer* skin = references.skin.Get()) {
        opening->rimSprite = skin->sprite;
        // Without a picture the rim keeps the colour the hole gave it.
        if (!skin->sprite.empty()) {
            opening->rimColor = skin->color;
        }
    }
    const Hole* hole = gameObject().GetComponent<Hole>();
    const bool own = hole && hole->isLocalPlayer;
    opening->outline = hole ? (own ? kOwnOutline : kRivalOutline) : 0.0f;
    opening->focus = own;
    const engine::Image* bar = references.bar.Get();
    if (bar && bar->isActiveAndEnabled()) {
        opening->progress = bar->fillAmount;
        opening->progressColor = bar->color;
    } else {
        opening->progress = -1.0f;
    }
}

}  // namespace sinkhole
