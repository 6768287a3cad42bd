/*
 * Passes a sprite's fields to a visitor by name, and registers the rendering component types under
 * the names content files use for them.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/grayscale_effect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/content.h"
#include "engine/scene/field_visitor.h"

namespace engine {

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("sortingOrder", sortingOrder);
    v.Field("sprite", sprite);
}

void RegisterRenderComponents(ContentRegistry& registry) {
    // Files refer to these strings, so renaming a class must leave its string alone or existing
    // files stop matching.
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<GrayscaleEffect>("GrayscaleEffect");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<GroundOpening>("GroundOpening");
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
