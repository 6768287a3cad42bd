/*
 * Animates and fits the crown a hole refers to; a hole without one is left alone.
 */
#include "presentation/hole_crown.h"

#include "core/hole.h"
#include "core/hole_tweens.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"

namespace sinkhole {

using engine::mathf::LerpUnclamped;

void HoleCrown::Spin(Hole& hole) {
    if (engine::Transform* crown = hole.references.crown.Get()) {
        HoleTweens::SpinForever(*crown, 180.0f, 1.0f);
    }
}

void HoleCrown::FitToLevel(Hole& hole) {
    if (engine::Transform* crown = hole.references.crown.Get()) {
        const float a = Hole::LevelParameter(hole.Size());
        // Parameter 0 gives height 0 and scale 0.35, 1 gives 15 and 3.25; beyond 1 both keep
        // growing.
        crown->SetLocalPosition({0, LerpUnclamped(0.0f, 15.0f, a), 0});
        crown->SetLocalScale(engine::Vector3::One() * LerpUnclamped(0.35f, 3.25f, a));
    }
}

}  // namespace sinkhole
