// HoleRim: lays a hole's skin and experience bar on the ground around its opening. After each
// frame's updates it copies the skin sprite (picture and tint) and the bar (fill and colour) to
// the opening's rim, which is what the renderer draws, and asks for the opening to be outlined
// through what hides it, the player's own as the view's focus; it changes nothing the game reads.
#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace sinkhole {

class HoleRim : public engine::Component {
  public:
    struct EditorReferences {
        engine::ObjectRef<engine::SpriteRenderer> skin;
        engine::ObjectRef<engine::Image> bar;  // optional: no ring without it
        engine::ObjectRef<engine::GroundOpening> opening;
    } references;

    void VisitFields(engine::FieldVisitor& v) override;
    void LateUpdate() override;
};

}  // namespace sinkhole
