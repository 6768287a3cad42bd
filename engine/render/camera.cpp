#include "engine/render/camera.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"

namespace engine {

Camera* Camera::main() {
    return Runtime::Get().FindObjectOfType<Camera>();
}

CameraView Camera::View() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClip;
    v.farClip = farClip;
    return v;
}

void Camera::MoveTo(const CameraView& view) {
    transform().SetPosition(view.position);
    transform().SetRotation(view.rotation);
    fieldOfView = view.fieldOfView;
    nearClip = view.nearClip;
    farClip = view.farClip;
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClip", nearClip);
    v.Field("farClip", farClip);
}

}  // namespace engine
