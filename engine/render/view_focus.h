// ViewFocus: the window on the screen that objects in the see-through look open around the
// opening the view is about: its centre in pixels from the bottom-left corner (as fragments
// count them), the depth of the opening's centre (0 near to 1 far), its distance along the view
// and its radius in pixels there, from the opening's rim, with a floor so that a small hole
// still sees its surroundings. The window is the end of a tube from the opening to the eye: an
// object half-way to the eye is opened twice as wide on the screen, so that one right in front
// of the eye, which would fill the picture, is see-through all over.
#pragma once

#include "engine/math/vector.h"
#include "engine/render/mat4.h"
#include "engine/render/renderer.h"

namespace engine {

struct ViewFocus {
    static constexpr float kRimWidths = 2.2f;  // the window's radius, in the rim's radii
    static constexpr float kMinShare = 0.12f;  // the least radius, of the screen's short side
    static constexpr float kSoftEdge = 0.3f;   // share of the radius over which it closes

    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
    float distance = 1.0f;  // along the view (1 for an orthographic view, which has none)
    float radius = 0.0f;    // 0: no window, see-through objects are see-through all over

    // The window on a `width` x `height` picture of `view` (drawn with `viewProj`) around an
    // opening at `centre` whose rim reaches `rimRadius` world units; none when the opening is
    // behind the eye.
    static ViewFocus Around(const CameraView& view, const Mat4& viewProj, int width, int height,
                            Vector3 centre, float rimRadius);
};

}  // namespace engine
