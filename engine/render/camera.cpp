/*
 * Finds the main camera, copies camera settings to and from a CameraView, and projects world
 * points onto the view. WorldToViewportPoint takes a fresh View on each call and passes it to
 * ViewProjectionOf, which rebuilds the matrix only when the view or the pixel size differs from
 * the last one. Nothing has to announce a change: moving the object or setting a field is noticed
 * by comparison.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/kept_search.h"
#include "engine/object/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/projection.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"

namespace engine {

// A tagged camera returns at once; otherwise the first one found serves. The result is null when
// the search finds no camera, so callers must check.
Camera* Camera::main() {
    // Asked for many times a frame; tags are read each time, as they change without notice.
    thread_local KeptSearch<Camera> cameras;
    Camera* first = nullptr;
    for (Camera* c : cameras.Find(Runtime::Get())) {
        if (c->gameObject().CompareTag(kMainTag)) {
            return c;
        }
        if (!first) {
            first = c;
        }
    }
    return first;
}

// View, MoveTo and SameView list the same fields. A field added to CameraView belongs in all
// three, or a change to it would leave the kept matrix stale.
CameraView Camera::View() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClip;
    v.farClip = farClip;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    return v;
}

void Camera::MoveTo(const CameraView& view) {
    transform().SetPosition(view.position);
    transform().SetRotation(view.rotation);
    fieldOfView = view.fieldOfView;
    nearClip = view.nearClip;
    farClip = view.farClip;
    orthographic = view.orthographic;
    orthographicSize = view.orthographicSize;
}

// The fraction is clamped and the result is at least 1, so aspect never divides by zero. A rect
// width of 0.25 on a 1920 pixel screen gives 480.
int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(Screen::Width()) *
                                                    std::clamp(rect.width, 0.0f, 1.0f))));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(Screen::Height()) *
                                                    std::clamp(rect.height, 0.0f, 1.0f))));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

namespace {
// Compares bits because a NaN never equals itself under ==, which would rebuild the matrix on
// every call. The price is that 0 and -0 count as different, costing one needless rebuild.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameView(const CameraView& a, const CameraView& b) {
    return SameBits(a.position.x, b.position.x) && SameBits(a.position.y, b.position.y) &&
           SameBits(a.position.z, b.position.z) && SameBits(a.rotation.x, b.rotation.x) &&
           SameBits(a.rotation.y, b.rotation.y) && SameBits(a.rotation.z, b.rotation.z) &&
           SameBits(a.rotation.w, b.rotation.w) && SameBits(a.fieldOfView, b.fieldOfView) &&
           SameBits(a.nearClip, b.nearClip) && SameBits(a.farClip, b.farClip) &&
           a.orthographic == b.orthographic && SameBits(a.orthographicSize, b.orthographicSize);
}
}  // namespace

// The reference points into kept_, so a later call with another view or size overwrites what it
// shows.
const Mat4& Camera::ViewProjectionOf(const CameraView& v, int width, int height) const {
    if (!kept_.made || kept_.width != width || kept_.height != height || !SameView(kept_.view, v)) {
        kept_.view = v;
        kept_.width = width;
        kept_.height = height;
        kept_.viewProjection = ViewProjection(v, width, height);
        kept_.made = true;
    }
    return kept_.viewProjection;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const CameraView v = View();
    const auto clip = ToClip(ViewProjectionOf(v, pixelWidth(), pixelHeight()), world);
    const float depth = Vector3::Dot(world - v.position, v.rotation * Vector3::Forward());
    // A point in the camera's own plane has no place on a perspective view.
    const float w = std::fabs(clip[3]) < 1e-6f ? 1e-6f : clip[3];
    // Dividing by w gives -1 to 1 across the view, and halving and shifting makes that 0 to 1: 0.5
    // becomes 0.75. Points behind the camera get an x and y too, so check the sign of z first.
    return {clip[0] / w * 0.5f + 0.5f, clip[1] / w * 0.5f + 0.5f, depth};
}

// kept_ is left out since it can be rebuilt from the other fields.
void Camera::VisitFields(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClip", nearClip);
    v.Field("farClip", farClip);
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize);
    v.Group("rect", [this](FieldVisitor& g) {
        g.Field("x", rect.x);
        g.Field("y", rect.y);
        g.Field("width", rect.width);
        g.Field("height", rect.height);
    });
}

}  // namespace engine
