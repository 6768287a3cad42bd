/*
 * Projects the opening's centre and a point on its rim to pixels, and takes the window's radius
 * from the distance between them.
 */
#include "engine/render/view_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/render/projection.h"

namespace engine {

ViewFocus ViewFocus::Around(const CameraView& view, const Mat4& viewProj, int width, int height,
                            Vector3 centre, float rimRadius) {
    ViewFocus f;
    const auto c = ToClip(viewProj, centre);
    // Sideways on the screen from the centre by the rim's radius.
    const auto side = ToClip(viewProj, centre + view.rotation * Vector3::Right() * rimRadius);
    // At or behind the eye, w is not positive and the divisions below would be meaningless; the
    // default radius of 0 means no window.
    if (!(c[3] > 0.0f) || !(side[3] > 0.0f)) {
        return f;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    f.x = (c[0] / c[3] * 0.5f + 0.5f) * w;
    f.y = (c[1] / c[3] * 0.5f + 0.5f) * h;
    f.depth = c[2] / c[3] * 0.5f + 0.5f;
    f.distance = c[3];
    const float sx = (side[0] / side[3] * 0.5f + 0.5f) * w;
    const float sy = (side[1] / side[3] * 0.5f + 0.5f) * h;
    const float rim = std::hypot(sx - f.x, sy - f.y);
    // At 1280 x 720 the floor is 86.4 pixels: a 30-pixel rim gets that, a 50-pixel one 110.
    f.radius = std::max(rim * kRimWidths, kMinShare * std::min(w, h));
    return f;
}

}  // namespace engine
