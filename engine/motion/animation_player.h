// AnimationPlayer: plays one AnimationClip (its controller, a clip path) on the joints below
// its object, matched by name. The controller can be swapped at any time; joints the new clip
// does not move go back to their rest pose, which each joint has when the player first sees it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {

struct AnimationClip;
struct AnimationTrack;

class AnimationPlayer : public Component {
  public:
    // Asset path of the clip played; empty plays nothing.
    std::string controller;
    float speed = 1.0f;

    // Swaps the clip and plays it from its start. Unreadable clips are logged once and leave
    // the figure at rest.
    void SetController(const std::string& path);
    const std::string& Controller() const { return controller; }
    const AnimationClip* clip() const { return clip_.get(); }
    float time() const { return time_; }

    void Awake() override;
    void Update() override;
    void VisitFields(FieldVisitor& v) override;

    // Poses the joints for the current time.
    void Sample();

  private:
    struct Joint {
        ObjectRef<GameObject> object;
        std::string name;
        Quaternion restRotation;
        Vector3 restPosition;
        const AnimationTrack* track = nullptr;
    };
    void BindJoints();
    void Bind();
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Joint> joints_;
    bool jointsBound_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
