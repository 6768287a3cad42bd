/*
 * Hands the fields of both components to a visitor, each under its member's name; the shape goes
 * with a list of names that must keep the order of the enum's values.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/scene/field_visitor.h"

namespace engine {

void MeshRenderer::VisitFields(FieldVisitor& v) {
    v.Field("mesh", mesh, {"Box", "Cylinder", "Sphere"});
    v.Field("color", color);
    v.Field("size", size);
    v.Field("center", center);
    v.Field("cutByOpenings", cutByOpenings);
    v.Field("receiveShadows", receiveShadows);
}

void GroundOpening::VisitFields(FieldVisitor& v) {
    v.Field("radius", radius);
    v.Field("depth", depth);
    v.Field("rimColor", rimColor);
    v.Field("rimSprite", rimSprite);
    v.Field("progress", progress);
    v.Field("progressColor", progressColor);
}

}  // namespace engine
